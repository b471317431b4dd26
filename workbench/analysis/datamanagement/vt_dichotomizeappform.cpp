/*
 * Lets the user explore cutoffs for dichotomizing a matrix. Loading fills data_, then run() scans
 * it into table_, writes the statistics to the memo and has fillgrid list the cutoffs. A click on
 * a heading re-sorts the grid, a click on a data value copies it to the cutoff box, and an edit of
 * that box selects the matching row. Saving works on a copy of data_ with the diagok_ and comp_
 * that the last run() recorded. Grid row k + 1 must stay table_.rows[k], since clicks and lookups
 * index by row number.
 */
#include "workbench/analysis/datamanagement/vt_dichotomizeappform.h"

#include <algorithm>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "platform/forms/formrows.h"
#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

const char* const dichotomizeappheads[6] = {"Data Value", "Z-Score",    "Frequency",
                                            "Separation", "Num. of 1s", "Density"};

// A row's cell in column c as a number for sorting; an empty cell sorts first.
double dichotomizeappkey(const dichotomizationrow& r, int c) {
  // Lies below any realistic score or density, so blanks lead an ascending sort and end a
  // descending one.
  constexpr double none = -1e300;
  switch (c) {
    case 1:
      return r.haszscore ? r.zscore : none;
    case 2:
      return static_cast<double>(r.frequency);
    case 3:
      return r.hasseparation ? r.separation : none;
    case 4:
      return static_cast<double>(r.ones);
    case 5:
      return r.hasdensity ? r.density : none;
    default:
      return r.value;
  }
}

}  // namespace

TDichotomizationApp::TDichotomizationApp() : tform("TDichotomizationApp", " Dichotomization App") {
  auto* top = add<tpanel>("ButtonsPanel");
  top->setflow(tflow::grid, 3);
  LoadBtn = top->add<tbutton>("LoadBtn", "Load");
  SaveBtn = top->add<tbutton>("SaveBtn", "Save");
  DoneBtn = top->add<tbutton>("DoneBtn", "Done", mrok);
  CutoffValue = plainrow(*top, {"CutoffValueLabel", "Cutoff value:", rowend::skip}, "CutoffValue");
  CutoffOperator = add<tradiogroup>("CutoffOperator", "Cutoff operator:",
                                    std::vector<std::string>(dichotomizeappoperators, dichotomizeappoperators + 5), 1);
  Diagonal = add<tradiogroup>("Diagonal", "For square matrices",
                              std::vector<std::string>(dichotomizeappdiagonals, dichotomizeappdiagonals + 3), 2);
  auto* stats = add<tgroupbox>("StatisticsGroup", "Statistics");
  Memo1 = stats->add<tmemo>("Memo1");
  ValuesGrid = add<tstringgrid>("ValuesGrid", 6, 2);
  ValuesGrid->setfixedcols(0);
  ValuesGrid->setfixedrows(1);
  for (int c = 0; c < 6; ++c) ValuesGrid->setcell(c, 0, dichotomizeappheads[c]);
  inputfn = add<tedit>("inputfn");
  // The two hidden boxes hold the dataset names, because the browse dialogs work on edit boxes.
  inputfn->setvisible(false);
  outputfn = add<tedit>("outputfn");
  outputfn->setvisible(false);
  data_ = std::make_unique<tsmatds>();

  inputfn->onchange = [this] { outputfn->settext(barename(inputfn->text()) + "-dich"); };
  LoadBtn->onclick = [this] {
    // The box is emptied before browsing, so a box still empty afterwards means that nothing was
    // picked; the earlier name then goes back and the loaded matrix stays.
    const std::string before = inputfn->text();
    inputfn->settext("");
    browsedatasetin(*inputfn);
    if (inputfn->text().empty()) {
      inputfn->settext(before);
      return;
    }
    loaddataset(inputfn->text());
  };
  SaveBtn->onclick = [this] {
    if (!loaded()) {
      showerror("Load a dataset first.");
      return;
    }
    if (!realboxok(*CutoffValue)) return;
    if (browsedatasetout(*outputfn)) savedataset(outputfn->text());
  };
  CutoffOperator->onclick = [this] { run(); };
  CutoffValue->onchange = [this] { selectcutoff(); };
  ValuesGrid->onmousedown = [this](int button, int col, int row) {
    if (button == 1) gridclick(col, row);
  };
  onshow = [this] {
    ValuesGrid->setrowcount(2);
    for (int c = 0; c < 6; ++c) ValuesGrid->setcell(c, 1, "");
  };
  onactivate = [this] { ValuesGrid->setcurrent(0, 1); };
  // Gives up the matrix but keeps the object, so loaded() can still dereference data_ after a
  // close.
  onclose = [this] { data_->deallocate(); };
}

// Defined here because the header only forward-declares tsmatds, and unique_ptr needs the complete
// type to delete it.
TDichotomizationApp::~TDichotomizationApp() = default;

bool TDichotomizationApp::loaded() const { return data_->hasval() && data_->nr > 0 && data_->nc > 0; }

bool TDichotomizationApp::loaddataset(const std::string& name) {
  if (inputfn->text() != name) inputfn->settext(name);
  data_ = std::make_unique<tsmatds>();
  if (!data_->load(name)) {
    data_->deallocate();
    return false;
  }
  run();
  return true;
}

void TDichotomizationApp::run() {
  if (!loaded()) return;
  // Only a square matrix has a diagonal to leave out: a 5 by 3 matrix gives true whatever the
  // radio group says.
  diagok_ = Diagonal->itemindex() == 1 || data_->nr != data_->nc;
  comp_ = std::max(0, CutoffOperator->itemindex());
  table_ = dichotomizationscan(*data_, diagok_, comp_);
  Memo1->setlines(dichotomizationstatlines(table_));
  sortcol_ = 0;
  descending_ = false;
  fillgrid();
}

void TDichotomizationApp::fillgrid() {
  std::vector<dichotomizationrow> rows = table_.rows;
  // The sort starts from the order now in the grid and is stable, so rows with equal keys keep
  // their previous order. Sorting by Frequency and then by Num. of 1s leaves equal counts of ones
  // ordered by frequency.
  std::stable_sort(rows.begin(), rows.end(), [this](const dichotomizationrow& a, const dichotomizationrow& b) {
    const double x = dichotomizeappkey(a, sortcol_), y = dichotomizeappkey(b, sortcol_);
    return descending_ ? x > y : x < y;
  });
  ValuesGrid->setredraw(false);
  // Keeps one row under the headings even for an empty table; the loop below blanks it.
  ValuesGrid->setrowcount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
  for (int c = 0; c < 6; ++c) ValuesGrid->setcell(c, 1, "");
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const dichotomizationrow& r = rows[k];
    const int g = static_cast<int>(k) + 1;
    ValuesGrid->setcell(0, g, table_.whole ? defaultfloattext(r.value) : realstr(0, 4, r.value));
    ValuesGrid->setcell(1, g, r.haszscore ? realstr(0, 3, r.zscore) : "");
    ValuesGrid->setcell(2, g, std::to_string(r.frequency));
    ValuesGrid->setcell(3, g, r.hasseparation ? realstr(0, 3, r.separation) : "");
    ValuesGrid->setcell(4, g, std::to_string(r.ones));
    ValuesGrid->setcell(5, g, r.hasdensity ? realstr(0, 3, r.density) : "");
  }
  ValuesGrid->setredraw(true);
  table_.rows = rows;  // the grid's order, for the row lookups
}

void TDichotomizationApp::gridclick(int col, int row) {
  if (row == 0 && col >= 0 && col < 6) {
    // A second click on the same heading flips the direction, and another heading starts
    // ascending. After run() the grid is ascending on column 0, so a first click there gives
    // descending.
    descending_ = col == sortcol_ ? !descending_ : false;
    sortcol_ = col;
    fillgrid();
  } else if (row >= 1 && col == 0 && static_cast<std::size_t>(row) <= table_.rows.size()) {
    // Takes the stored value instead of the cell's text, which may be rounded to four decimals and
    // would then match no row in selectcutoff.
    CutoffValue->settext(defaultfloattext(static_cast<float>(table_.rows[static_cast<std::size_t>(row - 1)].value)));
  }
}

void TDichotomizationApp::selectcutoff() {
  extended v = 0;
  if (strtoextended(CutoffValue->text(), v, false, 0) != 0) return;
  // The values are stored in single precision: compare as the dataset holds them.
  for (std::size_t k = 0; k < table_.rows.size(); ++k)
    if (static_cast<float>(table_.rows[k].value) == static_cast<float>(v)) {
      ValuesGrid->setcurrent(0, static_cast<int>(k) + 1);
      return;
    }
}

bool TDichotomizationApp::savedataset(const std::string& name) {
  // The cutoff is applied to a copy, so data_ keeps its original values and can be saved again
  // with another cutoff.
  tsmatds y;
  if (!y.copy(*data_)) return false;
  y.nm = 1;
  extended cut = 0;
  const bool hascut = strtoextended(CutoffValue->text(), cut, false, 0) == 0;
  // A typed 0.1 is compared as the single-precision 0.1 the cells hold.
  if (hascut) cut = static_cast<float>(cut);
  dichotomizationapply(y, diagok_, comp_, hascut, cut, Diagonal->itemindex() == 2);
  return y.save(name);
}

TDichotomizationApp& dichotomizationappform() { return keptform<TDichotomizationApp>(); }

}  // namespace vt
