/*
 * Builds the layout tool windows and turns their clicks into changes to one shared TGraph. A click
 * handler reads its controls, calls a layout routine on the graph and then runs the redraw
 * callback, skipping it when a box does not hold a usable value. The windows with lists fill them
 * from the graph's attribute or relation names on activation, so a list position stands for a
 * position in alist or rlist. The relations window also writes its operator and cut-off back to
 * the graph and reads them from there when next activated. tlayouttools makes a window on first
 * request and hands out the same one afterwards.
 */
#include "drawing/app/vs_layouttools.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_scalinglayouts.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

// The cut-off's arrows and the increment they step by stay within this,
// the range of the cut-off's up-down.
constexpr std::int32_t cutoffmax = 32767;

// Calling an empty std::function throws std::bad_function_call, so a hook that was never set is
// passed over here.
void vslayouttools_call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

// ---- circle ------------------------------------------------------------------------

TCircleDlg::TCircleDlg(TGraph& g, tcirclerandom& r, std::function<void()> redraw)
    : tform("TCircleDlg", "Circle Layout"), g_(g), r_(r), redraw_(std::move(redraw)) {
  add<tlabel>("OrderLabel", "Order nodes by:");
  AttributeBtn = add<tradiobutton>("AttributeBtn", "Attribute", true);
  OptimizeBtn = add<tradiobutton>("OptimizeBtn", "Optimization (slow)", false);
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  auto* row = add<tpanel>("ButtonsPanel", tflow::horizontal);
  ApplyBtn = row->add<tbutton>("ApplyBtn", "Apply");
  DoneBtn = row->add<tbutton>("DoneBtn", "Done");
  OptimizeBtn->onclick = [this] { ComboBox1->setenabled(false); };
  ApplyBtn->onclick = [this] { ApplyClick(); };
  DoneBtn->onclick = [this] { close(); };
  onactivate = [this] { refill(); };
}

// Runs at every activation, so the choice goes back to the first attribute each time. The index is
// set only when there is an item to select.
void TCircleDlg::refill() {
  ComboBox1->setitems(g_.alist);
  if (ComboBox1->count() > 0) ComboBox1->setitemindex(0);
}

void TCircleDlg::ApplyClick() {
  // The list index is passed on as the attribute's position in alist. With nothing selected the
  // index is -1, which is raised to 0.
  if (OptimizeBtn->checked()) circlelayout(g_, r_);
  else circlebyattribute(g_, std::max(ComboBox1->itemindex(), 0));
  vslayouttools_call(redraw_);
}

// ---- ordination ----------------------------------------------------------------------

TOrdinationDlg::TOrdinationDlg(TGraph& g, tlayoutsettings& s, std::function<void()> redraw)
    : tform("TOrdinationDlg", "Ordination / Scaling"), g_(g), s_(s), redraw_(std::move(redraw)) {
  auto* box = add<tgroupbox>("TieVariableGroup", "Select tie variable:");
  ComboBox1 = box->add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  RadioGroup1 = add<tradiogroup>(
      "RadioGroup1", "Treat data as:",
      std::vector<std::string>{"Similarities (e.g. strength of tie)", "Dissimilarities (e.g., distances)"});
  RadioGroup1->setitemindex(0);
  RadioGroup2 = add<tradiogroup>(
      "RadioGroup2", "Scaling method:",
      std::vector<std::string>{"Gower metric MDS", "Iterative metric MDS", "Non-Metric MDS", "Principal Components"});
  // The selected index goes to ordinationlayout unchanged as the method number, so the order of
  // these captions must stay in step with the numbering used there. Index 1, the iterative metric
  // method, is the preset.
  RadioGroup2->setitemindex(1);
  pTed = add<tcheckbox>("pTed", "Adjust to nearest Euclidean", true);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  auto* row = add<tpanel>("ButtonsPanel", tflow::horizontal);
  BitBtn1 = row->add<tbutton>("BitBtn1", "OK");
  BitBtn2 = row->add<tbutton>("BitBtn2", "Close");
  BitBtn1->onclick = [this] { OKClick(); };
  BitBtn2->onclick = [this] { close(); };
  onclose = [this] { Memo1->setvisible(false); };  // stays hidden in later runs
  onactivate = [this] { refill(false); };
}

// With onlywhenchanged true, a list that already equals rlist is left alone and the chosen
// relation survives. Activation passes false, so it goes back to the first relation.
void TOrdinationDlg::refill(bool onlywhenchanged) {
  if (onlywhenchanged && ComboBox1->items() == g_.rlist) return;
  ComboBox1->setitems(g_.rlist);
  if (ComboBox1->count() > 0) ComboBox1->setitemindex(0);
}

void TOrdinationDlg::OKClick() {
  // Relations are numbered from 1 here and list items from 0: the third item, index 2, gives
  // relnum 3. With nothing selected relnum becomes 0, and the settings get 1 instead.
  relnum = ComboBox1->itemindex() + 1;
  tordinationsettings o;
  o.relnum = std::max(relnum, 1);
  o.dissimilarities = RadioGroup1->itemindex() == 1;
  o.method = RadioGroup2->itemindex();
  o.nearesteuclidean = pTed->checked();
  std::int32_t pass = 0;
  // The callback gets one line of text at a time. The first goes to the memo only; from the second
  // on the bar moves as well, so after four lines it stands at 3. pass is a local captured by
  // reference, so the callback must not be kept beyond this call.
  const bool placed = ordinationlayout(g_, s_, o, [this, &pass](const std::string& line) {
    Memo1->addline(line);
    if (pass++ > 0) ProgressBar1->setposition(pass - 1);
  });
  ProgressBar1->setposition(0);
  // The graph is redrawn only when the routine reports that it placed the nodes; the bar is reset
  // either way.
  if (placed) vslayouttools_call(redraw_);
}

// ---- attributes as coordinates ---------------------------------------------------------

TAttribLayoutDlg::TAttribLayoutDlg(TGraph& g, std::function<void()> redraw)
    : tform("TAttribLayoutDlg", "Layout by Node Variables"), g_(g), redraw_(std::move(redraw)) {
  auto* box = add<tgroupbox>("VariablesGroup", "Select Variables:");
  xbox = box->add<tcheckbox>("xbox", "X-axis:", false);
  xaxis = box->add<tcombobox>("xaxis", tcombostyle::dropdown);
  ybox = box->add<tcheckbox>("ybox", "Y-axis:", false);
  yaxis = box->add<tcombobox>("yaxis", tcombostyle::dropdown);
  auto* row = add<tpanel>("ButtonsPanel", tflow::horizontal);
  OkBtn = row->add<tbutton>("OkBtn", "Ok");
  CancelBtn = row->add<tbutton>("CancelBtn", "Cancel");
  // Picking a variable ticks its axis, since OkClick ignores an axis whose box is not ticked.
  xaxis->onselect = [this] { xbox->setchecked(true); };
  yaxis->onselect = [this] { ybox->setchecked(true); };
  OkBtn->onclick = [this] { OkClick(); };
  CancelBtn->onclick = [this] { close(); };
  // Both events refill, which is harmless when they come together: refill leaves the form alone
  // unless the attribute list has changed.
  onactivate = [this] { refill(); };
  onshow = [this] { refill(); };
}

void TAttribLayoutDlg::refill() {
  // Both lists are filled together below, so testing the x list is enough. Returning here keeps
  // the ticks and chosen variables from the last showing.
  if (!attributelistchanged(xaxis->items(), g_)) return;
  for (tcombobox* c : {xaxis, yaxis}) {
    c->setitems(g_.alist);
    c->setitemindex(-1);
    c->settext("Select:");
  }
  xbox->setchecked(false);
  ybox->setchecked(false);
}

void TAttribLayoutDlg::OkClick() {
  // The lists are editable (they show "Select:"): a typed name counts as chosen.
  auto chosen = [this](const tcheckbox* on, const tcombobox* c) -> std::int32_t {
    if (!on->checked()) return -1;
    if (c->itemindex() >= 0) return c->itemindex();
    const auto it = std::find(g_.alist.begin(), g_.alist.end(), c->text());
    return it == g_.alist.end() ? -1 : static_cast<std::int32_t>(it - g_.alist.begin());
  };
  const std::int32_t x = chosen(xbox, xaxis);
  const std::int32_t y = chosen(ybox, yaxis);
  attributelayout(g_, x, y);
  vslayouttools_call(redraw_);
}

// ---- the toolbox -----------------------------------------------------------------------

TRotateDlg::TRotateDlg(TGraph& g, std::function<void()> redraw)
    : tform("TRotateDlg", "Move all points"), g_(g), redraw_(std::move(redraw)) {
  auto after = [this] { vslayouttools_call(redraw_); };
  auto* flip = add<tgroupbox>("FlipGroup", "Flip");
  auto* fr = flip->add<tpanel>("FlipPanel", tflow::horizontal);
  BitBtn1 = fr->add<tbutton>("BitBtn1", "Vertical");
  BitBtn2 = fr->add<tbutton>("BitBtn2", "Horizontal");
  BitBtn1->onclick = [this, after] {
    flippicture(g_, true);
    after();
  };
  BitBtn2->onclick = [this, after] {
    flippicture(g_, false);
    after();
  };
  auto* rot = add<tgroupbox>("RotateGroup", "Rotate");
  auto* rr = rot->add<tpanel>("RotatePanel", tflow::horizontal);
  pdegrees = rr->add<tedit>("pdegrees", "10");
  pdegrees->boxcaption = "Rotate";
  rr->add<tbutton>("UpDown4Left", "<")->onclick = [this] { rotate(1); };
  rr->add<tbutton>("UpDown4Right", ">")->onclick = [this] { rotate(-1); };
  auto* sh = add<tgroupbox>("ShiftGroup", "Shift Network");
  auto* sr = sh->add<tpanel>("ShiftPanel", tflow::horizontal);
  pshiftamt = sr->add<tedit>("pshiftamt", "10");
  pshiftamt->boxcaption = "Shift Network";
  pshiftamt->onchange = [this] { amounts.setshifttext(pshiftamt->text()); };
  // Makes a click handler for one direction; dx and dy are -1, 0 or 1 and multiply the amount.
  // With 10 in the box, "^" shifts by (0, -10) and ">" by (10, 0). Negative amounts are accepted
  // and reverse the arrows.
  auto shift = [this, after](std::int32_t dx, std::int32_t dy) {
    return [this, after, dx, dy] {
      // An emptied box keeps the amount last typed.
      if (!wholeboxok(*pshiftamt, -shiftamountmax, shiftamountmax, true)) return;
      // The text is taken again at the click because the box's starting "10" was set before
      // onchange was attached.
      amounts.setshifttext(pshiftamt->text());
      shiftpicture(g_, dx * amounts.shiftamount, dy * amounts.shiftamount);
      after();
    };
  };
  sr->add<tbutton>("UpDown2Up", "^")->onclick = shift(0, -1);
  sr->add<tbutton>("UpDown2Down", "v")->onclick = shift(0, 1);
  sr->add<tbutton>("UpDown3Left", "<")->onclick = shift(-1, 0);
  sr->add<tbutton>("UpDown3Right", ">")->onclick = shift(1, 0);
  auto* zm = add<tgroupbox>("ZoomGroup", "Zoom");
  auto* zr = zm->add<tpanel>("ZoomPanel", tflow::horizontal);
  pzoomratio = zr->add<tedit>("pzoomratio", "0.10");
  pzoomratio->boxcaption = "Zoom";
  pzoomratio->onchange = [this] { amounts.setzoomtext(pzoomratio->text()); };
  zr->add<tbutton>("UpDown1Left", "<")->onclick = [this] { zoom(-1); };
  zr->add<tbutton>("UpDown1Right", ">")->onclick = [this] { zoom(1); };
  auto* au = add<tgroupbox>("AutoGroup", "Auto");
  auto* ar = au->add<tpanel>("AutoPanel", tflow::horizontal);
  CenterBtn = ar->add<tbutton>("CenterBtn", "Center");
  SizeBtn = ar->add<tbutton>("SizeBtn", "Size");
  CenterBtn->onclick = [this, after] {
    g_.recenter(g_.settings.canvaswidth(), g_.settings.canvasheight(), true);
    after();
  };
  SizeBtn->onclick = [this, after] {
    g_.repositiontofillscreen(false, true);
    after();
  };
  setposition(1, 50);
}

// The sign comes from the arrow: with 10 in the box "<" passes 10 and ">" passes -10. No earlier
// angle is kept, so a box that cannot be read leaves the picture as it is.
void TRotateDlg::rotate(double sign) {
  double a = 0;
  if (!readrealbox(*pdegrees, a)) return;
  rotatepicture(g_, sign * a);
  vslayouttools_call(redraw_);
}

void TRotateDlg::zoom(double sign) {
  if (!realboxok(*pzoomratio, -DBL_MAX, DBL_MAX, true)) return;
  // Read again for the same reason as the shift amount: the starting "0.10" came before onchange.
  // The arrows then pass -0.10 or 0.10 to the graph.
  amounts.setzoomtext(pzoomratio->text());
  g_.zoom(sign * amounts.zoomratio);
  vslayouttools_call(redraw_);
}

// ---- relations -----------------------------------------------------------------------

TRelationDlg::TRelationDlg(TGraph& g, tlayoutsettings& s, std::function<void()> redraw)
    : tform("TRelationDlg", "Rel"), g_(g), s_(s), redraw_(std::move(redraw)) {
  add<tlabel>("RelationsLabel", "Relations:");
  CheckListBox1 = add<tlistbox>("CheckListBox1");
  CheckListBox1->setmultiselect(true);
  CheckListBox1->onclick = [this] { apply(); };
  auto* row = add<tpanel>("StepPanel", tflow::horizontal);
  StepButton = row->add<tbutton>("StepButton", "Next");
  StepButton->sethint("Press repeatedly to step thru relations");
  ClearBtn = row->add<tbutton>("ClearBtn", "Clear");
  StepButton->onclick = [this] { StepButtonClick(); };
  ClearBtn->onclick = [this] { ClearClick(); };
  // The operator's number is its index here plus 1, so the order of relationoperators decides what
  // currentop means.
  pOperator = add<tcombobox>("pOperator", tcombostyle::dropdownlist,
                             std::vector<std::string>(std::begin(relationoperators), std::end(relationoperators)));
  pOperator->setitemindex(0);
  pOperator->onselect = [this] { apply(); };
  auto* cut = add<tpanel>("CutoffPanel", tflow::horizontal);
  pCutoff = cut->add<tedit>("pCutoff", "0");
  pCutoff->boxcaption = "Cut-off";
  cut->add<tbutton>("UpDown1Down", "<")->onclick = [this] { bump(-1); };
  cut->add<tbutton>("UpDown1Up", ">")->onclick = [this] { bump(1); };
  auto* opt = add<tgroupbox>("OptionsGroup", "Options:");
  pReposition = opt->add<tcheckbox>("pReposition", "Reposition", false);
  andbutton = opt->add<tradiobutton>("andbutton", "AND", false);
  orbutton = opt->add<tradiobutton>("orbutton", "OR", true);
  andbutton->onclick = [this] { apply(); };
  orbutton->onclick = [this] { apply(); };
  pIncrement = opt->add<tedit>("pIncrement", "1");
  pIncrement->boxcaption = "Increment:";
  // Only a whole number from 1 to cutoffmax replaces increment_; while the text is half typed or
  // wrong, the last good step stays.
  pIncrement->onchange = [this] {
    std::int32_t v = 0;
    if (strtoint(pIncrement->text(), v, false, 2147483647) == 0 && v >= 1 && v <= cutoffmax) increment_ = v;
  };
  onactivate = [this] { activated(); };
  // Hiding saves the operator and cut-off in the graph, even if they were changed without being
  // applied.
  onhide = [this] { readcontrols(); };
}

// Shows the graph's present state in the controls without applying a selection. currentrel counts
// from 1, so a value of 2 selects the row with index 1. With no relations the controls are left as
// they were.
void TRelationDlg::activated() {
  if (g_.rlist.empty()) return;
  CheckListBox1->setitems(g_.rlist);
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->setselected(i, i + 1 == g_.currentrel);
  selection.step = 0;
  // Operators run from 1 to 5 and list items from 0 to 4. The clamp keeps the index valid: a
  // currentop of 0 shows the first operator and 9 the last.
  pOperator->setitemindex(std::clamp(g_.currentop, 1, 5) - 1);
  double c = 0;
  // A cut-off that does not parse, or is 1e37 or more, is shown as 0. Others are rounded to whole
  // numbers, so "2.5" appears as 3, and the rounded text is what readcontrols later writes back to
  // the graph.
  if (strtodouble(g_.currentcut, c, false, 0) != 0 || c >= 1e37) c = 0;
  pCutoff->settext(std::to_string(static_cast<long long>(std::llround(c))));
  vslayouttools_call(redraw_);
}

// Copies the controls into selection, with one 0 or 1 for each row, and the operator and cut-off
// into the graph as well. The cut-off is taken as raw text, so apply and StepButtonClick check the
// box before calling this.
void TRelationDlg::readcontrols() {
  selection.checked.assign(static_cast<std::size_t>(CheckListBox1->count()), 0);
  for (int i = 0; i < CheckListBox1->count(); ++i)
    selection.checked[static_cast<std::size_t>(i)] = CheckListBox1->selected(i) ? 1 : 0;
  selection.op = std::max(pOperator->itemindex(), 0) + 1;
  selection.cuttext = pCutoff->text();
  selection.useand = andbutton->checked();
  g_.currentop = selection.op;
  g_.currentcut = selection.cuttext;
}

void TRelationDlg::apply() {
  // A cut-off that fails the check stops everything here: selection, graph and picture keep their
  // last state.
  if (!realboxok(*pCutoff)) return;
  readcontrols();
  applyrelationselection(g_, selection);
  vslayouttools_call(redraw_);
}

void TRelationDlg::StepButtonClick() {
  if (!realboxok(*pCutoff)) return;
  readcontrols();
  steprelation(g_, s_, selection, pReposition->checked());
  // The rows are set to show only the relation at selection.step, which counts from 0, so the list
  // follows the stepping and the earlier ticks are replaced.
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->setselected(i, i == selection.step);
  vslayouttools_call(redraw_);
}

void TRelationDlg::ClearClick() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->setselected(i, false);
  apply();
  // Set whether or not apply got past the cut-off check, so the stepping position is always 0
  // after a clear.
  selection.step = 0;
}

void TRelationDlg::bump(std::int32_t sign) {
  double c = 0;
  // pIncrement is only checked here; the step itself comes from increment_, kept up to date by the
  // box's onchange. A bad text in either box cancels the click.
  if (!readrealbox(*pCutoff, c) || !wholeboxok(*pIncrement, 1, cutoffmax)) return;
  // The cut-off is rounded before the step is added: 2.6 with an increment of 1 goes up to 4. At
  // the ends it stays put, so 32767 plus 1 remains 32767.
  const long long v = std::clamp<long long>(std::llround(c) + sign * increment_, -cutoffmax, cutoffmax);
  pCutoff->settext(std::to_string(v));
  apply();
}

// ---- the holder ------------------------------------------------------------------------

TCircleDlg& tlayouttools::circle() {
  // The window gets its own copy of redraw_ when it is made, so a later change to redraw_ would
  // not reach it. The same holds for the ordination, attribute and rotate windows below.
  if (!circle_) circle_ = std::make_unique<TCircleDlg>(g_, random, redraw_);
  return *circle_;
}
TOrdinationDlg& tlayouttools::ordination() {
  if (!ordination_) ordination_ = std::make_unique<TOrdinationDlg>(g_, s_, redraw_);
  return *ordination_;
}
TAttribLayoutDlg& tlayouttools::attriblayout() {
  if (!attrib_) attrib_ = std::make_unique<TAttribLayoutDlg>(g_, redraw_);
  return *attrib_;
}
TRotateDlg& tlayouttools::rotate() {
  if (!rotate_) rotate_ = std::make_unique<TRotateDlg>(g_, redraw_);
  return *rotate_;
}
TRelationDlg& tlayouttools::relations() {
  if (!relations_)
    relations_ = std::make_unique<TRelationDlg>(g_, s_, [this] {
      vslayouttools_call(tiesshown);
      vslayouttools_call(redraw_);
    });
  return *relations_;
}

}  // namespace vt::drawing
