/*
 * Loads a dataset's matrices into tabs of text cells and writes the tabs back as one dataset.
 * Opening reads the header, then builds and fills one sheet per matrix; saving takes the size and
 * the row and column labels from the active sheet and the matrix labels from the tab captions. Row
 * 0 and column 0 of a grid hold labels, so data cell (i, j) sits at grid column j, row i. The
 * hidden Edit1 carries the chosen file name between the file dialogs and the load and save steps,
 * while filename and presentft decide whether Save can write at once or must ask for a name.
 */
#include "workbench/editors/matbrowser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvt5dataset.h"
#include "platform/system/progress.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/utimer.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

// Days as "hh:mm:ss".
std::string matbrowserclock(double days) {
  // Negative spans count as zero, and the rounding is to whole seconds before the split: 0.001
  // days is 86.4 s, rounded to 86, which prints as 00:01:26. Hours are not wrapped at 24, so two
  // days print as 48:00:00.
  long long s = std::llround(std::max(0.0, days) * 86400.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

}  // namespace

tstringsheet::tstringsheet(tcontainer& pagecontrol, std::string name, const std::string& caption)
    : ttabsheet(pagecontrol, std::move(name), caption) {
  setmargins(0);
  grid = add<grid::tcellgrid>(std::string());
  grid->addoptions(grid::pgoEditing);
}

TMatrixBrowser& matrixbrowser() { return keptform<TMatrixBrowser>(); }

TMatrixBrowser::TMatrixBrowser() : tform("TMatrixBrowser", "Matrix Browser") {
  setsize(800, 560);
  MainMenu1 = add<tmainmenu>("MainMenu1");
  tmenuitem* file = MainMenu1->additem("File1", "&File");
  file->additem("Open1", "&Open")->onclick = [this] { Open1Click(); };
  file->additem("Inser1", "&Insert")->onclick = [this] { Inser1Click(); };
  file->additem("Save1", "&Save")->onclick = [this] { Save1Click(); };
  file->additem("SaveAs1", "Save &As")->onclick = [this] { SaveAs1Click(); };
  file->additem("Exit1", "&Exit")->onclick = [this] { Exit1Click(); };
  auto* body = add<tpanel>("Body", tflow::horizontal);
  PageControl1 = body->add<tpagecontrol>("PageControl1");
  Panel1 = body->add<tpanel>("Panel1");
  Panel1->setwidth(180);  // the sheets take the rest
  rlabcheckbox = Panel1->add<tcheckbox>("rlabcheckbox", "Row labels");
  clabcheckbox = Panel1->add<tcheckbox>("clabcheckbox", "Column labels");
  mlabcheckbox = Panel1->add<tcheckbox>("mlabcheckbox", "Matrix labels");
  nrows = Panel1->add<tlabelededit>("nrows", "Rows:");
  ncols = Panel1->add<tlabelededit>("ncols", "Cols:");
  nmats = Panel1->add<tlabelededit>("nmats", "Mats:");
  auto* bar = Panel1->add<ttoolbar>("ToolBar");
  SpeedButton1 = bar->add<ttoolbutton>("SpeedButton1", "Open", tstockicon::open);
  SpeedButton1->onclick = [this] { Open1Click(); };
  Panel1->addstretch();
  Edit1 = add<tedit>("Edit1");
  Edit1->setvisible(false);
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  StatusBar1 = add<tpanel>("StatusBar1", tflow::horizontal);
  StatusPanel0 = StatusBar1->add<tlabel>("StatusPanel0");
  StatusPanel0->setwidth(200);
  StatusPanel1 = StatusBar1->add<tlabel>("StatusPanel1");
  StatusPanel1->setwidth(200);
  StatusPanel2 = StatusBar1->add<tlabel>("StatusPanel2");
  StatusPanel2->setwidth(50);
  StatusBar1->addstretch();
  onactivate = [this] { FormActivate(); };
  onclose = [this] { destroyallsheets(); };
}

// The cast is unchecked. It holds because buildonesheet puts nothing but tstringsheet pages into
// PageControl1; a page of another type added there would break this and getactivepage.
tstringsheet* TMatrixBrowser::sheet(int i) const { return static_cast<tstringsheet*>(PageControl1->page(i)); }
tstringsheet* TMatrixBrowser::getactivepage() const { return static_cast<tstringsheet*>(PageControl1->activepage()); }
grid::tcellgrid* TMatrixBrowser::activegrid() const {
  tstringsheet* s = getactivepage();
  return s ? s->grid : nullptr;
}

// rows and cols count data cells; the extra one of each is the label row and column. serial_ keeps
// rising after sheets are destroyed, so a new sheet does not reuse an earlier control name. The
// new sheet becomes the active one.
tstringsheet* TMatrixBrowser::buildonesheet(int rows, int cols) {
  auto* s = PageControl1->add<tstringsheet>("StringSheet" + std::to_string(++serial_));
  s->grid->disablecontrols();
  s->grid->setcolcount(cols + 1);
  s->grid->setrowcount(rows + 1);
  s->grid->enablecontrols();
  PageControl1->setactivepage(s);
  return s;
}

void TMatrixBrowser::destroyallsheets() {
  while (PageControl1->pagecount() > 0) destroy(PageControl1->page(PageControl1->pagecount() - 1));
}

// Activation puts the name back to "untitled", so a Save that follows goes through SaveAs1Click
// and asks for a file.
void TMatrixBrowser::FormActivate() {
  presentft = 1;
  filename = "untitled";
}

// The old sheets go only after the header has been read, so a file that fails there leaves the
// browser as it was. With oktodestroy false the new sheets are added beside the present ones. If a
// matrix fails to load, its empty sheet is removed and the matrices already read stay.
void TMatrixBrowser::OpenVantorDataset(const std::string& name, bool oktodestroy) {
  timer watch;
  watch.reset();
  tsmatds x;
  if (!x.loadhdr(name)) {
    x.ds.closeall();
    return;
  }
  if (oktodestroy) destroyallsheets();
  const bool rowlabels = x.rdvn.hasval(0), collabels = x.cdvn.hasval(0), matlabels = x.mdvn.hasval(0);
  rlabcheckbox->setchecked(rowlabels);
  clabcheckbox->setchecked(collabels);
  mlabcheckbox->setchecked(matlabels);
  nrows->settext(std::to_string(x.nr));
  ncols->settext(std::to_string(x.nc));
  nmats->settext(std::to_string(x.nm));
  const datatype stored = x.ds.infile.dt;
  // Datasets stored in a real type show three decimals and the others none. The whole-number test
  // further down drops the decimals cell by cell: from a real dataset 2.5 is formatted with three
  // decimals and 4 with none.
  const int d = (stored == singledt || stored == doubledt || stored == extendeddt || stored == realdt) ? 3 : 0;
  const std::int32_t nm = x.nm;
  sys::progressscope progress("Loading " + name, static_cast<std::int64_t>(nm) * x.nc);
  for (std::int32_t k = 1; k <= nm; ++k) {
    std::string label = matlabels ? x.mdvn.labelget(k) : std::string();
    tstringsheet* s = buildonesheet(x.nr, x.nc);
    if (!x.loaddat()) {
      destroy(s);
      break;
    }
    grid::tcellgrid& g = *s->grid;
    g.disablecontrols();
    for (std::int32_t i = 1; i <= x.nr; ++i) g.setcell(0, i, rowlabels ? x.rdvn.labelget(i) : std::to_string(i));
    ProgressBar1->setrange(0, std::max(1, x.nc));
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      g.setcell(j, 0, collabels ? x.cdvn.labelget(j) : std::to_string(j));
      for (std::int32_t i = 1; i <= x.nr; ++i) {
        const extended v = x.fget(i, j);
        // Values from 1e37 up stand for missing, so they are kept out of the whole-number case
        // even though such large numbers have no fraction.
        const bool whole = v < 1e37L && v == std::trunc(v);
        g.setcell(j, i, realstr(0, d == 3 && !whole ? 3 : 0, v));
      }
      ProgressBar1->setposition(j);
      // Progress runs over the columns of all matrices together: with 2 matrices of 10 columns,
      // column 3 of the second is step 13 of 20.
      progress.monitor().step(static_cast<std::int64_t>(k - 1) * x.nc + j);
    }
    g.enablecontrols();
    // A lone unlabelled matrix is named after the file, from Edit1 if it holds a name and
    // otherwise from the name passed in. In the other cases the tab shows the matrix label, or its
    // number when the label is empty.
    if (nm == 1 && !matlabels)
      s->setcaption(barename(Edit1->text()).empty() ? barename(name) : barename(Edit1->text()));
    else s->setcaption(label.empty() ? std::to_string(k) : label);
  }
  watch.mark("End");
  StatusPanel1->setcaption(matbrowserclock(watch.elapsed[1]));
  PageControl1->setvisible(true);
  x.ds.closeall();
  ProgressBar1->setposition(0);
}

void TMatrixBrowser::Open1Click() {
  browsedatasetin(*Edit1);
  StatusPanel0->setcaption(Edit1->text());
  OpenVantorDataset(Edit1->text(), true);
}

void TMatrixBrowser::Inser1Click() {
  browsedatasetin(*Edit1);
  StatusPanel0->setcaption(Edit1->text());
  OpenVantorDataset(Edit1->text(), false);
}

// Save and Save As call each other: without a usable name this asks through SaveAs1Click, which
// comes back here once a name is set. The test for "untitled" there is what keeps the pair from
// asking again in a circle.
void TMatrixBrowser::Save1Click() {
  if (filename != "untitled" && (presentft == 1 || presentft == 2)) savetovantor(presentft);
  else SaveAs1Click();
}

void TMatrixBrowser::SaveAs1Click() {
  browsedatasetout(*Edit1);
  filename = Edit1->text();
  if (filename.empty() || filename == "untitled") return;  // no name: nothing is saved
  Save1Click();
}

// The active sheet fixes the size and labels for the whole dataset, and the other sheets are read
// over that same range. An empty tab caption is replaced by the sheet's number, so each matrix has
// a label.
bool TMatrixBrowser::savetovantor(int ft) {
  grid::tcellgrid* active = activegrid();
  if (!active) {
    sys::messagebox(sys::msgkind::information, "The browser shows no matrix to save.");
    return false;
  }
  const int rows = active->rowcount() - 1, cols = active->colcount() - 1;
  tvt5dataset t5;
  t5.nr = rows;
  t5.nc = cols;
  t5.nm = sheetcount();
  t5.filetype = ft == 2 ? 'U' : 'P';
  t5.rlab.allocsize(rows, false);
  for (int i = 1; i <= rows; ++i) t5.rlab.setvalue(i, active->celltext(0, i));
  t5.clab.allocsize(cols, false);
  for (int j = 1; j <= cols; ++j) t5.clab.setvalue(j, active->celltext(j, 0));
  t5.mlab.allocsize(sheetcount(), false);
  for (int k = 0; k < sheetcount(); ++k) {
    std::string cap = sheet(k)->caption();
    t5.mlab.setvalue(k + 1, cap.empty() ? std::to_string(k + 1) : cap);
  }
  t5.outfile.dt = singledt;
  tsmat x;
  if (!x.allocsize(rows, cols)) return false;
  // The header goes out before the matrices, and a failure there or in one matrix stops the loop
  // through ok.
  bool ok = t5.savehdr(filename);
  for (int k = 0; ok && k < sheetcount(); ++k) {
    const grid::tcellgrid& g = *sheet(k)->grid;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) {
        const std::string t = g.celltext(j, i);
        // An empty cell is stored as 1e38, which the loader treats as missing.
        x.fput(i, j, t.empty() ? 1e38L : strtoextdef(t, 0));
      }
    ok = t5.savemat(x);
  }
  // The files are closed even after a failed write, and a failure to close also makes the save
  // fail.
  const bool kept = t5.closeall();
  return ok && kept;
}

void TMatrixBrowser::Exit1Click() { close(); }

}  // namespace vt
