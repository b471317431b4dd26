/*
 * Plots two columns of one matrix as labelled points that can be flipped, dragged, printed or
 * saved as a picture. Data comes in through setcoord or OpenClick into coord; setboxes then fills
 * the lists and pDrawButtonClick rebuilds the chart from coord and the controls. Flips and drags
 * change only the chart's series and never coord, so any rebuild undoes them. The window is kept
 * between uses, which is why closing it clears the chart and the lists.
 */
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/names/ufilenames.h"
#include "core/firstgen/ugenconvert.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "platform/chart/picturewriter.h"
#include "platform/forms/graphics.h"
#include "platform/system/files.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// The maxima start at the smallest positive single, so with every
// coordinate negative the axis maximum stays at about 0.
constexpr double viewersmallestsingle = 1.401298464324817e-45;
// The minima start above every value viewervalid lets through, so the first plotted point always
// replaces them.
constexpr double viewerlargestsingle = 3.4e38;

// A NaN fails the comparison and so counts as missing, like the large values that mark missing
// cells.
bool viewervalid(float v) { return static_cast<double>(v) < 1E37; }

}  // namespace

TScatterPlotViewerDlg::TScatterPlotViewerDlg() : tform("TScatterPlotViewerDlg", " Scatter Plot Viewer") {
  MainMenu = add<tmainmenu>("MainMenu");
  File1 = MainMenu->additem("File1", "&File");
  New1 = File1->additem("New1", "&New");
  Open1 = File1->additem("Open1", "&Open");
  Saveas1 = File1->additem("Saveas1", "&Save as");
  Print1 = File1->additem("Print1", "&Print");
  Exit1 = File1->additem("Exit1", "&eXit");

  auto* tools = add<tpanel>("ToolBar", tflow::horizontal);
  NewBtn = tools->add<tbutton>("NewBtn", "New");
  NewBtn->sethint("New dataset (clear)");
  OpenBtn = tools->add<tbutton>("OpenBtn", "Open");
  OpenBtn->sethint("Open VANTOR dataset");
  SaveBtn = tools->add<tbutton>("SaveBtn", "Save");
  SaveBtn->sethint("Save");
  PrintBtn = tools->add<tbutton>("PrintBtn", "Print");
  PrintBtn->sethint("Print diagram");
  ResetBtn = tools->add<tbutton>("ResetBtn", "R");
  ResetBtn->sethint("Reset position of points based on input coordinates");
  inputfn = tools->add<tedit>("inputfn");

  auto* body = add<tpanel>("BodyPanel", tflow::horizontal);
  auto* side = body->add<tpanel>("SidePanel", tflow::vertical);
  auto* boxes = side->add<tpanel>("AxesPanel");
  boxes->setflow(tflow::grid, 2);
  pMatrixComboBox =
      boxes->addlabelled<tcombobox>("MatrixLabel", "Matrix:", "pMatrixComboBox", tcombostyle::dropdownlist);
  pXcombobox = boxes->addlabelled<tcombobox>("XAxisLabel", "X-Axis:", "pXcombobox", tcombostyle::dropdownlist);
  pYcombobox = boxes->addlabelled<tcombobox>("YAxisLabel", "Y-Axis:", "pYcombobox", tcombostyle::dropdownlist);

  Options = side->add<tgroupbox>("Options", "Options");
  Options->setflow(tflow::grid, 2);
  FlipHorizontalBtn = Options->add<tbutton>("FlipHorizontalBtn", "Flip X");
  FlipHorizontalBtn->sethint("Flip horizontal axis");
  FlipVerticalBtn = Options->add<tbutton>("FlipVerticalBtn", "Flip Y");
  FlipVerticalBtn->sethint("Flip vertical axis");
  pScalesVisible = Options->add<tcheckbox>("pScalesVisible", "Axis scales", true);
  pPointLabels = Options->add<tcheckbox>("pPointLabels", "Point labels", true);
  pUniformAxes = Options->add<tcheckbox>("pUniformAxes", "Uniform axes", false);
  CheckBox1 = Options->add<tcheckbox>("CheckBox1", "Show points", true);
  pCenter = Options->add<tcheckbox>("pCenter", "Center axes", false);
  Options->skip();
  pMargins = Options->addlabelled<tspinedit>("MarginsLabel", "Margins:", "pMargins", 15, 0, 100);
  pLabelPosition = Options->addlabelled<tspinedit>("LabelPositionLabel", "Label pos:", "pLabelPosition", 5, 0, 100);
  pLabelSize = Options->addlabelled<tspinedit>("LabelSizeLabel", "Label size:", "pLabelSize", 8, 1, 72);

  Select = side->add<tgroupbox>("Select", "Select");
  SelectColumns = Select->add<tcombobox>("SelectColumns", tcombostyle::dropdownlist);
  SelectList = Select->add<tlistbox>("SelectList");

  Chart1 = body->add<chart::tchartbox>("Chart1");
  StatusBar = add<tlabel>("StatusBar", "");
  SaveMetafileDialog = add<tsavedialog>("SaveMetafileDialog");
  SaveMetafileDialog->filter = "Enhanced metafile|*.emf";
  SaveMetafileDialog->title = "Save Metafile";
  SaveMetafileDialog->defaultext = "emf";

  New1->onclick = NewBtn->onclick = [this] { NewClick(); };
  Open1->onclick = OpenBtn->onclick = [this] { OpenClick(); };
  Saveas1->onclick = SaveBtn->onclick = [this] { SaveAsClick(); };
  Print1->onclick = PrintBtn->onclick = [this] { PrintClick(); };
  Exit1->onclick = [this] { close(); };
  // The controls from here to the axis boxes rebuild the chart from coord, which discards flips
  // and dragged positions.
  ResetBtn->onclick = [this] { pDrawButtonClick(); };
  pCenter->onclick = [this] { pDrawButtonClick(); };
  pUniformAxes->onclick = [this] { pDrawButtonClick(); };
  pMargins->onchange = [this] { pDrawButtonClick(); };
  pMatrixComboBox->onchange = [this] { pDrawButtonClick(); };
  pXcombobox->onchange = [this] { pDrawButtonClick(); };
  pYcombobox->onchange = [this] { pDrawButtonClick(); };
  FlipHorizontalBtn->onclick = [this] { FlipHorizontalClick(); };
  FlipVerticalBtn->onclick = [this] { FlipVerticalClick(); };
  // These handlers alter only the look of the chart and repaint, so points that were flipped or
  // dragged stay where they are.
  pScalesVisible->onclick = [this] {
    Chart1->chart.leftaxis.visible = pScalesVisible->checked();
    Chart1->chart.bottomaxis.visible = Chart1->chart.leftaxis.visible;
    Chart1->repaint();
  };
  pPointLabels->onclick = [this] {
    Chart1->chart.marksvisible = pPointLabels->checked();
    Chart1->repaint();
  };
  CheckBox1->onclick = [this] {
    Chart1->chart.series.pointsvisible = CheckBox1->checked();
    Chart1->repaint();
  };
  pLabelPosition->onchange = [this] {
    Chart1->chart.labeldistance = pLabelPosition->value();
    Chart1->repaint();
  };
  pLabelSize->onchange = [this] {
    Chart1->chart.labelsize = pLabelSize->value();
    Chart1->repaint();
  };
  Chart1->onmousedown = [this](tmousebutton b, std::int32_t x, std::int32_t y) { mousedown(b, x, y); };
  Chart1->onmousemove = [this](std::int32_t x, std::int32_t y, bool left) { mousemove(x, y, left); };
  // -1 means that no point is held; without this reset the next move with the left button down
  // could still shift the old point.
  Chart1->onmouseup = [this](tmousebutton, std::int32_t, std::int32_t) { dragged_ = -1; };
  onclose = [this] { FormClose(); };
}

bool TScatterPlotViewerDlg::setcoord(const tsmat& crd, bool copydfn, std::int32_t k) {
  // Room is made for every level at the first call: a matrix with nm = 3 passed with k = 1 gives 3
  // levels, the other two to be filled by later calls. k counts from 1.
  const std::int32_t levels = std::max({crd.nm, k, 1});
  if (!coord.allocate(crd.nr, crd.nc, levels, true, false)) return false;
  coord.nm = levels;
  for (std::int32_t i = 1; i <= crd.nr; ++i)
    for (std::int32_t j = 1; j <= crd.nc; ++j) coord.setvalue(k, i, j, crd.getvalue(i, j));
  if (copydfn) {
    coord.copylabels(crd);
    coord.title = crd.title;
  }
  // Refills the lists and redraws on every call, so the selection returns to the first matrix and
  // the default axes.
  setboxes();
  return true;
}

bool TScatterPlotViewerDlg::setcoord(const smatrix& crd, bool copydfn, std::int32_t k) {
  // The matrix is converted so that both overloads share one path; a failed conversion leaves
  // coord untouched.
  tsmat t;
  if (!matrixtotsmat(t, crd)) return false;
  return setcoord(t, copydfn, k);
}

void TScatterPlotViewerDlg::setboxes() {
  std::vector<std::string> mats, cols, rows;
  for (std::int32_t k = 1; k <= coord.nm; ++k) mats.push_back(coord.getmatlabel(k));
  for (std::int32_t j = 1; j <= coord.nc; ++j) cols.push_back(coord.getcollabel(j));
  for (std::int32_t i = 1; i <= coord.nr; ++i) rows.push_back(coord.getrowlabel(i));
  pMatrixComboBox->setitems(mats);
  // Index 0 is the first entry and -1 means none, which pDrawButtonClick turns into number 0 and
  // refuses to plot.
  pMatrixComboBox->setitemindex(mats.empty() ? -1 : 0);
  pXcombobox->setitems(cols);
  pXcombobox->setitemindex(cols.empty() ? -1 : 0);
  SelectColumns->setitems(cols);
  SelectColumns->setitemindex(cols.empty() ? -1 : 0);
  SelectList->setitems(cols);
  pYcombobox->setitems(cols);
  // Y takes the second column so that it differs from X; with a single column both axes show that
  // one.
  pYcombobox->setitemindex(cols.empty() ? -1 : cols.size() >= 2 ? 1 : 0);
  // Must be set before the redraw below, which takes the point labels from here.
  labels = rows;
  pDrawButtonClick();
}

void TScatterPlotViewerDlg::setscales(double maxy, double maxx, double miny, double minx, double margin) {
  // Both axes get the same range: x from -1 to 3 and y from -2 to 1 give -2 to 3 on each. Mind the
  // parameter order, y before x and the maxima before the minima.
  if (pUniformAxes->checked()) {
    minx = miny = std::min(minx, miny);
    maxx = maxy = std::max(maxx, maxy);
  }
  auto bounds = [margin](chart::tchartaxis& a, double lo, double hi) {
    // The margin has to move the lower limit outwards whatever its sign: at 0.15 a minimum of 2
    // becomes 1.7 and one of -2 becomes -2.3. The upper limit needs no such choice, as the
    // caller's maxima start just above 0 and never go negative.
    a.setminmax(lo >= 0 ? lo * (1 - margin) : lo * (1 + margin), hi * (1 + margin));
  };
  bounds(Chart1->chart.leftaxis, miny, maxy);
  bounds(Chart1->chart.bottomaxis, minx, maxx);
}

void TScatterPlotViewerDlg::pDrawButtonClick() {
  chart::tchart& c = Chart1->chart;
  // The held index refers to the series about to be cleared, so it is dropped first.
  dragged_ = -1;
  c.series.clear();
  c.labels.clear();
  c.markcolors.clear();
  plottedrows.clear();
  const std::int32_t k = pMatrixComboBox->itemindex() + 1;
  const std::int32_t xc = pXcombobox->itemindex() + 1;
  const std::int32_t yc = pYcombobox->itemindex() + 1;
  const double margin = pMargins->value() / 100.0;
  const std::int32_t n = coord.nr;
  // Guards every index used below. When it fails, wx and wy stay empty and the chart ends up blank
  // with axes from 0 to 1.
  const bool ready = n > 0 && k >= 1 && k <= coord.nm && xc >= 1 && xc <= coord.nc && yc >= 1 && yc <= coord.nc;
  std::vector<float> wx, wy;
  if (ready) {
    for (std::int32_t i = 1; i <= n; ++i) {
      wx.push_back(coord.getvalue(k, i, xc));
      wy.push_back(coord.getvalue(k, i, yc));
    }
  }
  if (ready && pCenter->checked()) {
    // Each column is centred on the mean of its own valid values: 1, 2 and 6 have mean 3 and
    // become -2, -1 and 3. A value counts even when the other coordinate of its row is missing.
    for (std::vector<float>* col : {&wx, &wy}) {
      extended sum = 0;
      std::int32_t cnt = 0;
      for (float v : *col)
        if (viewervalid(v)) sum += v, ++cnt;
      if (cnt == 0) continue;
      const extended mean = sum / cnt;
      for (float& v : *col)
        if (viewervalid(v)) v = static_cast<float>(v - mean);
    }
  }
  double maxx = viewersmallestsingle, maxy = viewersmallestsingle;
  double minx = viewerlargestsingle, miny = viewerlargestsingle;
  for (std::size_t i = 0; i < wx.size(); ++i) {
    // A row is plotted only when both coordinates are valid. The series, labels and plottedrows
    // grow together, so a position in one fits the others: if row 2 of 4 is skipped, plottedrows
    // holds 1, 3, 4.
    if (!viewervalid(wx[i]) || !viewervalid(wy[i])) continue;
    maxx = std::max(maxx, static_cast<double>(wx[i]));
    maxy = std::max(maxy, static_cast<double>(wy[i]));
    minx = std::min(minx, static_cast<double>(wx[i]));
    miny = std::min(miny, static_cast<double>(wy[i]));
    c.series.addxy(wx[i], wy[i]);
    const std::int32_t row = static_cast<std::int32_t>(i) + 1;
    plottedrows.push_back(row);
    c.labels.push_back(i < labels.size() ? labels[i] : std::string());
  }
  // With no point plotted the minima still hold their huge starting value, so fixed limits are
  // used instead.
  if (c.series.count() > 0) {
    setscales(maxy, maxx, miny, minx, margin);
  } else {
    c.leftaxis.setminmax(0, 1);
    c.bottomaxis.setminmax(0, 1);
  }
  // The look is read from the controls again on each rebuild, so a box changed in code, as
  // showmdsplot does, takes effect here.
  c.leftaxis.visible = c.bottomaxis.visible = pScalesVisible->checked();
  c.marksvisible = pPointLabels->checked();
  c.series.pointsvisible = CheckBox1->checked();
  c.labeldistance = pLabelPosition->value();
  c.labelsize = pLabelSize->value();
  Chart1->repaint();
}

void TScatterPlotViewerDlg::flip(std::vector<double>& v) {
  if (v.empty()) return;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  // Summed before the loop because lo and hi point into the vector being changed. Mirroring within
  // the range keeps the extremes, so the axis limits still fit: 1, 2, 6 has sum 7 and becomes 6,
  // 5, 1.
  const double sum = *lo + *hi;
  for (double& x : v) x = sum - x;
  Chart1->repaint();
}

void TScatterPlotViewerDlg::FlipHorizontalClick() { flip(Chart1->chart.series.x); }
void TScatterPlotViewerDlg::FlipVerticalClick() { flip(Chart1->chart.series.y); }

void TScatterPlotViewerDlg::mousedown(tmousebutton button, std::int32_t x, std::int32_t y) {
  // Other buttons leave the held point alone; a left click takes whatever index the chart reports
  // under the mouse.
  if (button != mbleft) return;
  dragged_ = Chart1->chart.pointat(x, y, Chart1->chartwidth(), Chart1->chartheight());
}

// Every point may be dragged, the first one too.
void TScatterPlotViewerDlg::mousemove(std::int32_t x, std::int32_t y, bool leftheld) {
  // The upper bound protects the element access below should the series have shrunk since the
  // button went down.
  if (!leftheld || dragged_ < 0 || dragged_ >= Chart1->chart.series.count()) return;
  chart::tchart& c = Chart1->chart;
  const auto u = static_cast<std::size_t>(dragged_);
  // The chart turns pixels back into axis values at its present size. The axis limits are not
  // recomputed, so the plot does not rescale under the mouse.
  c.series.x[u] = c.xvalue(x, Chart1->chartwidth(), Chart1->chartheight());
  c.series.y[u] = c.yvalue(y, Chart1->chartwidth(), Chart1->chartheight());
  Chart1->repaint();
}

// Empties the picture only. coord and the lists keep their content, so ResetBtn or a new axis
// choice draws the points again.
void TScatterPlotViewerDlg::NewClick() {
  dragged_ = -1;
  Chart1->chart.series.clear();
  Chart1->chart.labels.clear();
  Chart1->chart.markcolors.clear();
  plottedrows.clear();
  Chart1->repaint();
}

void TScatterPlotViewerDlg::OpenClick() {
  NewClick();
  browsedatasetin(*inputfn);
  const std::string name = inputfn->text();
  // An empty name or a missing header ends here with the chart already cleared and the earlier
  // coord still in place.
  if (name.empty() || !sys::fileexists(headerfilename(name))) return;
  // The label lists of the previous dataset are dropped first, so that none of them can end up
  // beside the rows and columns of the new one.
  coord.rdvn.dealloc();
  coord.cdvn.dealloc();
  coord.mdvn.dealloc();
  if (!coord.load(name)) return;  // the load said why
  StatusBar->setcaption(name);
  setcaption("Scatter Plot - " + name);
  setboxes();
}

void TScatterPlotViewerDlg::SaveAsClick() {
  if (!SaveMetafileDialog->execute()) return;
  // The picture is painted at the chart's present size on screen, so flips, dragged points and the
  // current look are saved as shown.
  const std::int32_t w = Chart1->chartwidth(), h = Chart1->chartheight();
  const chart::tchart& c = Chart1->chart;
  const bool ok =
      chart::writepicture(SaveMetafileDialog->filename, w, h, [&c, w, h](tpainter& p) { c.paint(p, w, h); });
  if (!ok) showerror("Unable to save.");
}

void TScatterPlotViewerDlg::PrintClick() {
  tprinter& p = printer();
  p.title = "Scatter Plot";
  p.orientation = polandscape;
  try {
    p.begindoc();
  } catch (const eprintcancelled&) {
    return;  // the person chose not to print
  }
  // Drawn at the screen's size and stretched onto the page, so the text
  // keeps its size relative to the plot.
  tbitmap b(Chart1->chartwidth(), Chart1->chartheight());
  Chart1->drawon(b);
  // The smaller ratio keeps the whole plot on the page with its proportions intact: 800 x 600 on a
  // page of 3000 x 2000 gives 3.75 and about 3.33, so 3.33 is used and the height fills the page.
  const double scale =
      std::min(static_cast<double>(p.pagewidth()) / b.width(), static_cast<double>(p.pageheight()) / b.height());
  p.canvas().stretchdraw(0, 0, static_cast<int>(b.width() * scale), static_cast<int>(b.height() * scale), b);
  p.enddoc();
}

void TScatterPlotViewerDlg::FormClose() {
  // The chart and the three lists go together: with the lists empty no later redraw can bring the
  // old points back until setboxes fills them again.
  NewClick();
  pMatrixComboBox->clear();
  pXcombobox->clear();
  pYcombobox->clear();
}

// Callers must share one window: nonmetricmdsrun fills it matrix by matrix, and showmdsplot shows
// it afterwards.
TScatterPlotViewerDlg& scatterplotviewer() { return keptform<TScatterPlotViewerDlg>(); }

void showmdsplot() {
  TScatterPlotViewerDlg& v = scatterplotviewer();
  // A common range for both axes lets distances be compared across dimensions. The boxes are set
  // first because the redraw reads them; the coordinates must already have come in through
  // setcoord.
  v.pUniformAxes->setchecked(true);
  v.pScalesVisible->setchecked(false);
  v.pDrawButtonClick();
  v.show();
}

}  // namespace vt
