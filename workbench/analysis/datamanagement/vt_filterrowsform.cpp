/*
 * Runs the window for filtering the rows of a dataset. Loading reads the dataset into data, and
 * filltablefrom turns it into the table db, which the grid, the filter, the save and the copy all
 * work from. A filter changes only which records db shows, so each new expression applies to the
 * full table and not to the previous result. showrecords must be called after a load or a filter
 * change, because the grid holds its own copy of the text.
 */
#include "workbench/analysis/datamanagement/vt_filterrowsform.h"

#include <algorithm>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/dataset/datasetfilter.h"
#include "platform/forms/components.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TFilterRows::TFilterRows() : tform("TFilterRows", "  Filter Dataset Rows") {
  Menu = add<tmainmenu>("Menu");
  tmenuitem* file = Menu->additem("FileMenu", "&File");
  file->additem("Loadasis1", "Load as is")->onclick = [this] { AsIsClick(); };
  file->additem("Loadasedgelist1", "Load as edgelist");
  file->additem("Save1", "Save");
  tmenuitem* edit = Menu->additem("EditMenu", "&Edit");
  edit->additem("Copy1", "Copy", "Ctrl+C")->onclick = [this] { Copy1Click(); };
  auto* top = add<tpanel>("FilterPanel", tflow::horizontal);
  FilterBox = plainrow(*top, {"FilterBoxLabel", "Filter:", rowend::none, &FilterBoxLabel}, "FilterBox");
  FilterBtn = top->add<tbutton>("FilterBtn", "!");
  SaveBtn = top->add<tbutton>("SaveBtn", "Save");
  LoadGroup = top->add<tgroupbox>("LoadGroup", "Load file ...");
  LoadGroup->setflow(tflow::horizontal);
  AsIsBtn = LoadGroup->add<tbutton>("AsIsBtn", "As is");
  EdgeListBtn = LoadGroup->add<tbutton>("EdgeListBtn", "Edge list");
  // Stays disabled, so loading goes through the "As is" button or its menu item.
  EdgeListBtn->setenabled(false);
  RecordsGrid = add<tstringgrid>("RecordsGrid", 1, 1);
  Progress = add<tprogressbar>("Progress");
  StatusBar = add<tpanel>("StatusBar", tflow::horizontal);
  CountPanel = StatusBar->add<tlabel>("CountPanel", "");
  FilePanel = StatusBar->add<tlabel>("FilePanel", "");
  CopyPanel = StatusBar->add<tlabel>("CopyPanel", "");
  activecontrol = FilterBtn;
  FilterBtn->onclick = [this] { FilterBtnClick(); };
  SaveBtn->onclick = [this] { SaveClick(); };
  AsIsBtn->onclick = [this] { AsIsClick(); };
  EdgeListBtn->onclick = [this] { AsIsClick(); };
}

void TFilterRows::showrecords() {
  // Redrawing is off while the cells are filled, and has to be turned on again at the end for the
  // result to appear.
  RecordsGrid->setredraw(false);
  const int nf = db.fieldcount();
  // The grid keeps one column even when the table has no fields.
  RecordsGrid->setcolcount(std::max(nf, 1));
  RecordsGrid->setrowcount(db.recordcount() + 1);
  for (int f = 0; f < nf; ++f) RecordsGrid->setcell(f, 0, db.field(f).name);
  int r = 0;
  for (db.first(); !db.eof(); db.next()) {
    ++r;
    for (int f = 0; f < nf; ++f) RecordsGrid->setcell(f, r, db.text(f));
  }
  db.first();
  RecordsGrid->setredraw(true);
}

bool TFilterRows::loadfromvtr(const std::string& name) {
  data.ds.closeall();
  const bool read = data.load(name);
  data.ds.closeall();
  if (!read) return false;
  // Remembered for the save, where more than one matrix means that row labels get the matrix label
  // in front.
  nmat = std::max<std::int32_t>(data.nm, 1);
  // The bar's range is the number of records to come: 3 matrices of 1500 rows give 4500, and the
  // bar moves at 1000, 2000, 3000 and 4000.
  Progress->setrange(0, std::max(nmat * data.nr, 1));
  std::vector<std::string> refused;
  const std::int32_t n =
      filltablefrom(db, data, refused, [this](std::int64_t k) { Progress->setposition(static_cast<int>(k)); });
  // Columns whose field could not be added are missing from the table; each is reported by its
  // label while the load goes on.
  for (const std::string& label : refused) showerror(label);
  Progress->setposition(0);
  loadedfn = name;
  showrecords();
  CountPanel->setcaption(intstr(n));
  FilePanel->setcaption(intstr(n) + " | " + name);
  return true;
}

bool TFilterRows::savetovtr(const std::string& name) {
  tsmatds out;
  if (!tablepassingtomatrix(db, nmat, out)) return false;
  // The table has already stacked the levels into rows, so the result is a single matrix.
  out.nm = 1;
  return out.save(name);
}

void TFilterRows::AsIsClick() {
  topendialog& d = *stddialogs().OpenDatasetDlg;
  if (!d.execute()) return;
  loadfromvtr(stripext(d.filename));
}

void TFilterRows::FilterBtnClick() {
  if (!db.active()) return;
  const std::string expression = FilterBox->text();
  // A blank expression switches filtering off and brings back all records.
  if (trimblanks(expression).empty()) {
    db.setfiltered(false);
  } else {
    // Both calls are inside the try, so an expression refused at either step leads to the message,
    // and the grid and count stay untouched.
    try {
      db.setfilter(expression);
      db.setfiltered(true);
    } catch (const data::dataseterror&) {
      // The table keeps the filter it had.
      showerror(expression + " is not a legal statement. Check spelling of variables as well as SQL syntax.");
      return;
    }
  }
  showrecords();
  // Only the count of passing records changes here; the file panel keeps the total from the load.
  CountPanel->setcaption(intstr(db.recordcount()));
}

void TFilterRows::SaveClick() {
  if (!db.active()) return;
  tsavedialog& d = *stddialogs().SaveDatasetDlg;
  if (!d.execute()) return;
  savetovtr(stripext(d.filename));
}

void TFilterRows::Copy1Click() {
  if (!db.active()) return;
  // Copies the records that pass the current filter, with the field names as the first line.
  clipboard().setastext(tabletext(db));
  CopyPanel->setcaption("Copied ...");
}

TFilterRows& filterrowsform() { return keptform<TFilterRows>(); }

}  // namespace vt
