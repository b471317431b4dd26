/*
 * Shows a dataset's header in a dialog, lets the title and labels be edited and writes the header
 * back; it also prints a dataset's matrices into a log. loaddescription reads a header into m,
 * records its name in mname and fills the controls; savedescription takes the title and labels
 * from the controls back into m and writes it. A header must therefore be loaded before it can be
 * saved. OKBtnClick checks the name shown against mname first, while SaveAsBtnClick copies the
 * data file and then writes the header under the new name.
 */
#include "workbench/editors/vt_describedataset.h"

#include <filesystem>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utvantordb.h"
#include "platform/forms/formrows.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/utextfile.h"
#include "textio/utlogfile.h"
#include "workbench/exchange/vt_saveasdb.h"
#include "workbench/shell/shellcommands.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

// Stops at the smaller of n and the number of labels held, so a list shorter than its dimension,
// or empty, is not read past its end. lget counts from 1.
std::vector<std::string> describelines(const tstrvec& v, std::int32_t n) {
  std::vector<std::string> out;
  for (std::int32_t i = 1; i <= n && i <= v.n; ++i) out.push_back(v.lget(i));
  return out;
}

// Gives a file one spelling so that two names can be compared: x and ./x resolve alike.
// weakly_canonical also accepts a path that does not exist yet, such as a save target. On an error
// the name comes back as given.
std::string describeresolved(const std::string& file) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
  return ec ? file : p.string();
}

// Throws etextfileerror when the file cannot be opened; importlabels turns that into a message.
std::vector<std::string> describereadlines(const std::string& file) {
  textfile f;
  f.assign(file);
  if (std::int32_t e = f.reset(); e != 0) throw etextfileerror(e, "Cannot open file " + file + ".");
  std::vector<std::string> lines;
  while (!f.eof()) lines.push_back(f.readline());
  f.close();
  return lines;
}

}  // namespace

// With n = 3, five lines warn and the first three become the labels; two lines warn and the old
// labels stay. An empty memo is handled first, so removing the labels gives no warning.
void labelsfrommemo(tstrvec& labels, const std::string& kind, const std::vector<std::string>& lines, std::int32_t n) {
  if (lines.empty()) {
    labels.dealloc();
    return;
  }
  if (static_cast<std::int32_t>(lines.size()) != n)
    sys::messagebox(sys::msgkind::warning,
                    "WARNING: Number of " + kind + " labels does not match number of " + kind + "s");
  // Must come before dealloc, or a memo that is too short would wipe the old labels.
  if (static_cast<std::int32_t>(lines.size()) < n) return;
  labels.dealloc();
  for (std::int32_t i = 0; i < n; ++i) labels.appendstr(lines[static_cast<std::size_t>(i)]);
}

TDescribeDataset& describedataset() { return keptform<TDescribeDataset>(); }

TDescribeDataset::TDescribeDataset() : tform("TDescribeDataset", "Describe Dataset") {
  auto* top = add<tpanel>("FilePanel", tflow::horizontal);
  FName =
      filerow(*top, {"Label1", "Filename:"}, "FName", "SpeedButton1", SpeedButton1, "Browse files", boxwidth::natural);
  BitBtn1 = top->add<tbutton>("BitBtn1", "Open");
  DataType = plainrow(*this, {"Label2", "Data Type:", rowend::none}, "DataType");
  DataType->setenabled(false);
  auto* dims = add<tpanel>("DimensionsPanel", tflow::horizontal);
  dims->add<tlabel>("Label3", "Dimensions:");
  DimRows = plainrow(*dims, {"", "Rows:", rowend::none}, "DimRows");
  DimCols = plainrow(*dims, {"", "Cols:", rowend::none}, "DimCols");
  DimMat = plainrow(*dims, {"", "Matrices:", rowend::none}, "DimMat");
  // These fields and the data type are for display: savedescription uses the sizes and type held
  // in m and does not read them back.
  for (tedit* e : {DimRows, DimCols, DimMat}) e->setenabled(false);
  Title = plainrow(*this, {"Label6", "Title:", rowend::none}, "Title");
  auto* have = add<tpanel>("HaveLabelsPanel", tflow::horizontal);
  have->add<tlabel>("HaveLabelsLabel", "Have labels?");
  const std::vector<std::string> truth{"FALSE", "TRUE"};
  // The digits do not follow the screen order: 2 is rows, 1 is columns and 3 is matrices, for the
  // combos as for the memos.
  Labels2 = have->add<tcombobox>("Labels2", tcombostyle::dropdownlist, truth);
  Labels1 = have->add<tcombobox>("Labels1", tcombostyle::dropdownlist, truth);
  Labels3 = have->add<tcombobox>("Labels3", tcombostyle::dropdownlist, truth);
  auto* memos = add<tpanel>("LabelsPanel", tflow::horizontal);
  // Builds one panel with its caption, memo and Export button, and returns the two controls that
  // are used later; std::tie stores them in the members.
  auto column = [&](const char* label, const char* caption, const char* memo, const char* button) {
    auto* p = memos->add<tpanel>(std::string("Panel") + memo);
    p->add<tlabel>(label, caption);
    tmemo* m = p->add<tmemo>(memo);
    tbutton* b = p->add<tbutton>(button, "Export");
    return std::pair{m, b};
  };
  std::tie(Dim2Labels, Button1) = column("Dim2LabelsLabel", "Row labels:", "Dim2Labels", "Button1");
  std::tie(Dim1Labels, Button2) = column("Dim1LabelsLabel", "Column labels:", "Dim1Labels", "Button2");
  std::tie(dim3labels, Button3) = column("Dim3LabelsLabel", "Matrix names:", "dim3labels", "Button3");
  LabelsBtn = add<tbutton>("LabelsBtn", "Import Labels");
  OKBtn = buttons().add<tbutton>("OKBtn", "&Save");
  SaveAsBtn = buttons().add<tbutton>("SaveAsBtn", "&Save As ...");
  CancelBtn = addcancelbutton(*this, "&Cancel");
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = OKBtn;

  // Enter goes straight to loaddescription, without the existence check that OpenClick makes.
  FName->onkeypress = [this](char32_t& key) {
    if (key == U'\r') {
      key = 0;
      loaddescription(FName->text());
    }
  };
  FName->ondblclick = [this] { BrowseClick(); };
  SpeedButton1->onclick = [this] { BrowseClick(); };
  BitBtn1->onclick = [this] { OpenClick(); };
  // FALSE disables the memo but keeps its text, so switching back to TRUE loses nothing.
  // savedescription drops the labels if FALSE still stands when saving.
  Labels2->onchange = [this] { Dim2Labels->setenabled(Labels2->text() == "TRUE"); };
  Labels1->onchange = [this] { Dim1Labels->setenabled(Labels1->text() == "TRUE"); };
  Labels3->onchange = [this] { dim3labels->setenabled(Labels3->text() == "TRUE"); };
  Button1->onclick = [this] { exportmemo(*Dim2Labels); };
  Button2->onclick = [this] { exportmemo(*Dim1Labels); };
  Button3->onclick = [this] { exportmemo(*dim3labels); };
  LabelsBtn->onclick = [this] { LabelsBtnClick(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  SaveAsBtn->onclick = [this] { SaveAsBtnClick(); };
}

// Index 1 is TRUE in the combo's list. The memo is switched here too, so the pair agrees without
// relying on onchange.
void TDescribeDataset::showlabels(tcombobox& combo, tmemo& memo, bool on) {
  combo.setitemindex(on ? 1 : 0);
  memo.setenabled(on);
}

std::int32_t TDescribeDataset::loaddescription(const std::string& name) {
  // The header is read into a new object, and m and mname change only at the end, so after a
  // failed read the dialog still holds the earlier header.
  auto x = std::make_unique<tsmatds>();
  if (!x->loadhdr(name)) return 1;
  x->ds.closeall();
  std::string shown;
  showfnedit(shown, name);
  FName->settext(shown);
  const datatype dt = x->ds.infile.dt;
  // A type number outside the name table shows as empty text instead of indexing past its end.
  DataType->settext(static_cast<std::size_t>(dt) < datatypename.size() ? datatypename[dt] : "");
  DimCols->settext(std::to_string(x->nc));
  DimRows->settext(std::to_string(x->nr));
  DimMat->settext(std::to_string(x->nm));
  Title->settext(x->title);
  showlabels(*Labels1, *Dim1Labels, x->cdvn.n > 0);
  showlabels(*Labels2, *Dim2Labels, x->rdvn.n > 0);
  showlabels(*Labels3, *dim3labels, x->mdvn.n > 0);
  Dim2Labels->setlines(describelines(x->rdvn, x->nr));
  Dim1Labels->setlines(describelines(x->cdvn, x->nc));
  dim3labels->setlines(describelines(x->mdvn, x->nm));
  m = std::move(x);
  // Keeps the name as it was passed in, since the text in FName can be edited afterwards;
  // OKBtnClick compares the two.
  mname = name;
  return 0;
}

std::int32_t TDescribeDataset::savedescription(const std::string& name) {
  // The header written is the one read: without it there is no cell type
  // or size to keep, so a name never opened is read first.
  if (!m) {
    showerror("Cannot open dataset.");
    return 1;
  }
  if (m->ds.getfiletype() == 'U') {
    showerror("The header of " + name + " is part of its single data file and cannot be written alone.");
    return 1;
  }
  m->title = Title->text();
  // The memos are applied first and the lists set to FALSE removed after, so leftover lines in a
  // disabled memo do not reach the header. The expected counts come from the header that was read.
  labelsfrommemo(m->cdvn, "column", Dim1Labels->lines(), m->nc);
  labelsfrommemo(m->rdvn, "row", Dim2Labels->lines(), m->nr);
  labelsfrommemo(m->mdvn, "level", dim3labels->lines(), m->nm);
  if (Labels1->text() != "TRUE") m->cdvn.dealloc();
  if (Labels2->text() != "TRUE") m->rdvn.dealloc();
  if (Labels3->text() != "TRUE") m->mdvn.dealloc();
  // The data file is not rewritten, so the header must go on naming the cell type that was read.
  m->ds.outfile.dt = m->ds.infile.dt;
  const bool ok = m->ds.savehdr(name, *m, nodt);
  // closeall runs even when savehdr failed, which is why the two results are joined only
  // afterwards; a failed close also counts as a failed save.
  const bool kept = m->ds.closeall();
  return ok && kept ? 0 : 1;
}

void TDescribeDataset::OpenClick() {
  // The header file is what gets read, so its existence is tested, not that of the data file.
  if (!sys::fileexists(headerfilename(FName->text()))) {
    showerror("Cannot open dataset.");
    return;
  }
  loaddescription(FName->text());
}

void TDescribeDataset::BrowseClick() {
  browsedatasetin(*FName);
  loaddescription(FName->text());
}

void TDescribeDataset::OKBtnClick() {
  // The header held is the one read from mname: written over another
  // dataset it would give that one the wrong sizes.
  if (m && describeresolved(headerfilename(FName->text())) != describeresolved(headerfilename(mname))) {
    showerror("Press Open to read the header of " + FName->text() + " before saving it.");
    modalresult = mrnone;
    return;
  }
  // With no header loaded the check above is passed over, and savedescription reports the error.
  if (savedescription(FName->text()) != 0) {
    modalresult = mrnone;  // nothing written: the dialog stays
    return;
  }
  modalresult = mrok;
}

void TDescribeDataset::SaveAsBtnClick() {
  modalresult = mrnone;  // the dialog stays open
  // Both old names are taken before the browse, which can change FName.
  const std::string oldname = FName->text();
  const std::string olddata = datafilename(stripext(oldname));
  browsedatasetout(*FName);
  const std::string newname = FName->text();
  // A copy onto the file itself (the same name, or a cancelled browse)
  // would truncate the data: only the header is written then.
  const bool same = describeresolved(olddata) == describeresolved(datafilename(stripext(newname)));
  // The copy comes first, so when it fails the save ends before savedescription writes a header
  // under the new name.
  if (!same && !copydataset(oldname, newname)) return;
  if (savedescription(newname) != 0) return;
  // Set only after the header was written and any copy needed has succeeded.
  lastoutput = newname;
}

void TDescribeDataset::exportmemo(tmemo& memo) {
  tsavedialog& d = *stddialogs().SaveTextDlg;
  if (!d.execute()) return;
  // commit is reached only when the lines were written without an exception; otherwise the message
  // below is shown.
  try {
    textfile f;
    f.assign(d.filename);
    if (std::int32_t e = f.rewritereplacing(); e != 0) throw etextfileerror(e, "Cannot write file " + d.filename + ".");
    for (const auto& line : memo.lines()) f.writeline(line);
    f.commit();
  } catch (const std::exception& e) {
    showerror(e.what());
  }
}

void TDescribeDataset::importlabels(const std::string& file, const std::string& letter) {
  std::vector<std::string> lines;
  try {
    // The whole file is read before a memo changes, so a failed read leaves the labels alone.
    lines = describereadlines(file);
  } catch (const std::exception& e) {
    showerror(e.what());
    return;
  }
  // The first letter decides; an empty text gives a space, which matches none of the cases. B puts
  // the same lines into rows and columns. Their number is compared with the dimensions when
  // saving, not here.
  const char k = letter.empty() ? ' ' : letter[0];
  if (k == 'R' || k == 'B') {
    Dim2Labels->setlines(lines);
    showlabels(*Labels2, *Dim2Labels, true);
  }
  if (k == 'C' || k == 'B') {
    Dim1Labels->setlines(lines);
    showlabels(*Labels1, *Dim1Labels, true);
  }
  if (k == 'M') {
    dim3labels->setlines(lines);
    showlabels(*Labels3, *dim3labels, true);
  }
}

void TDescribeDataset::LabelsBtnClick() {
  std::string file, letter;
  if (askimportlabels(file, letter)) importlabels(file, letter);
}

// ---- the toolbar display -----------------------------------------------------

void displaydatasetlogroutine(const std::string& name) {
  tlogfile log("DISPLAY");
  log.putstr("Input dataset:", name);
  log.lf(2);
  try {
    tsmat3ds x;
    // Stays false when the load fails, and the log then gets no table.
    bool ok = false;
    if (sys::fileexists(dbfilename(name))) {
      tvantordb db;
      ok = db.loadtsmat3(x, name);
    } else {
      ok = x.load(name);
    }
    if (ok) {
      std::ostringstream s;
      x.displayasmatrix(s, columnwidth, decimals);
      // The table is formatted as one text and then split, so that it goes into the log line by
      // line.
      std::istringstream lines(s.str());
      for (std::string line; std::getline(lines, line);) log.put(line);
      log.lf(1);
    }
  } catch (const std::exception& e) {
    log.put(e.what());
  }
  // Reached after a caught exception too, so its text is seen in the log.
  log.browse("vantorlog");
}

}  // namespace vt
