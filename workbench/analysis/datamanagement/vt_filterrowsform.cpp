#include "workbench/analysis/datamanagement/vt_filterrowsform.h"

#include <algorithm>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/dataset/datasetfilter.h"
#include "platform/forms/components.h"
#include "platform/forms/dialogs.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TFilterRows::TFilterRows() : tform("TFilterRows", "  Filter Dataset Rows") {
  MainMenu1 = add<tmainmenu>("MainMenu1");
  tmenuitem* file = MainMenu1->additem("File1", "&File");
  file->additem("Loadasis1", "Load as is")->onclick = [this] { AsIsClick(); };
  file->additem("Loadasedgelist1", "Load as edgelist");
  file->additem("Save1", "Save");
  tmenuitem* edit = MainMenu1->additem("Edit1", "&Edit");
  edit->additem("Copy1", "Copy", "Ctrl+C")->onclick = [this] { Copy1Click(); };
  auto* top = add<tpanel>("Panel1", tflow::horizontal);
  Label1 = top->add<tlabel>("Label1", "Filter:");
  FilterBox = top->add<tedit>("FilterBox");
  Label1->setfocuscontrol(FilterBox);
  FilterBtn = top->add<tbutton>("FilterBtn", "!");
  SaveBtn = top->add<tbutton>("SaveBtn", "Save");
  GroupBox1 = top->add<tgroupbox>("GroupBox1", "Load file ...");
  GroupBox1->setflow(tflow::horizontal);
  AsIsBtn = GroupBox1->add<tbutton>("AsIsBtn", "As is");
  EdgeListBtn = GroupBox1->add<tbutton>("EdgeListBtn", "Edge list");
  EdgeListBtn->setenabled(false);
  DBGrid1 = add<tstringgrid>("DBGrid1", 1, 1);
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  StatusBar1 = add<tpanel>("StatusBar1", tflow::horizontal);
  StatusPanel1 = StatusBar1->add<tlabel>("StatusPanel1", "");
  StatusPanel2 = StatusBar1->add<tlabel>("StatusPanel2", "");
  StatusPanel3 = StatusBar1->add<tlabel>("StatusPanel3", "");
  activecontrol = FilterBtn;
  FilterBtn->onclick = [this] { FilterBtnClick(); };
  SaveBtn->onclick = [this] { SaveClick(); };
  AsIsBtn->onclick = [this] { AsIsClick(); };
  EdgeListBtn->onclick = [this] { AsIsClick(); };
}

void TFilterRows::showrecords() {
  DBGrid1->setredraw(false);
  const int nf = db.fieldcount();
  DBGrid1->setcolcount(std::max(nf, 1));
  DBGrid1->setrowcount(db.recordcount() + 1);
  for (int f = 0; f < nf; ++f) DBGrid1->setcell(f, 0, db.field(f).name);
  int r = 0;
  for (db.first(); !db.eof(); db.next()) {
    ++r;
    for (int f = 0; f < nf; ++f) DBGrid1->setcell(f, r, db.text(f));
  }
  db.first();
  DBGrid1->setredraw(true);
}

bool TFilterRows::loadfromvtr(const std::string& name) {
  data.ds.closeall();
  const bool read = data.load(name);
  data.ds.closeall();
  if (!read) return false;
  nmat = std::max<std::int32_t>(data.nm, 1);
  ProgressBar1->setrange(0, std::max(nmat * data.nr, 1));
  std::vector<std::string> refused;
  const std::int32_t n =
      filltablefrom(db, data, refused, [this](std::int64_t k) { ProgressBar1->setposition(static_cast<int>(k)); });
  for (const std::string& label : refused) showerror(label);
  ProgressBar1->setposition(0);
  loadedfn = name;
  showrecords();
  StatusPanel1->setcaption(intstr(n));
  StatusPanel2->setcaption(intstr(n) + " | " + name);
  return true;
}

bool TFilterRows::savetovtr(const std::string& name) {
  tsmatds out;
  if (!tablepassingtomatrix(db, nmat, out)) return false;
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
  if (trimblanks(expression).empty()) {
    db.setfiltered(false);
  } else {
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
  StatusPanel1->setcaption(intstr(db.recordcount()));
}

void TFilterRows::SaveClick() {
  if (!db.active()) return;
  tsavedialog& d = *stddialogs().SaveDatasetDlg;
  if (!d.execute()) return;
  savetovtr(stripext(d.filename));
}

void TFilterRows::Copy1Click() {
  if (!db.active()) return;
  clipboard().setastext(tabletext(db));
  StatusPanel3->setcaption("Copied ...");
}

TFilterRows& filterrowsform() { return keptform<TFilterRows>(); }

}  // namespace vt
