/*
 * Asks how a dataset is to be displayed and starts the display. The choices live in the shared
 * displaysettings: displaydatasetdialog copies them into the boxes, shows the form, and copies the
 * boxes back only after OK. displaydataset either takes that way or, given a name, fills in the
 * settings without a dialog; both ways end in rundisplaydataset. While the form is up, its
 * handlers browse for files, pick labels and check the entries, and they work on the boxes alone,
 * so a cancel leaves the settings as they were.
 */
#include "textforms/dispdsdg.h"

#include <cfloat>
#include <memory>

#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "core/general/ugeneral.h"
#include "platform/forms/formrows.h"
#include "textforms/shellservices.h"
#include "textio/udisplaydataset.h"

namespace vt {

using namespace vt::forms;

namespace {

// What one grid row hands back to the constructor, which keeps the box and puts any small buttons
// into the panel.
struct dsrow {
  tlabel* label;
  tedit* edit;
  tpanel* buttons;
};

// Caption, box and a row of small buttons in a three-column grid.
dsrow adddsrow(tcontainer& grid, const std::string& labelname, const std::string& caption, const std::string& editname,
               const std::string& text) {
  // The row is left open by rowend::none because the button panel is still to come as its third
  // cell. The panel is added even where no button follows, as for the width, or the next caption
  // would slide into the third column.
  dsrow r;
  r.edit = plainrow(grid, {labelname, caption, rowend::none, &r.label}, editname, text);
  r.buttons = grid.add<tpanel>(editname + "Buttons", tflow::horizontal);
  return r;
}

tbutton* browsebutton(tpanel& p, const std::string& name, bool hint) {
  tbutton* b = p.add<tbutton>(name, "...");
  if (hint) b->sethint("Browse files");
  return b;
}

tbutton* labelsbutton(tpanel& p, const std::string& name) {
  tbutton* b = p.add<tbutton>(name, "L");
  b->sethint("Select Labels");
  return b;
}

// Gives an empty string for text of only spaces and tabs, and otherwise the text unchanged, not
// trimmed: "  " becomes "", while " 3" stays " 3".
std::string dsblank(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  return a == std::string::npos ? std::string() : s;
}

}  // namespace

TDisplayDatasetsDlg::TDisplayDatasetsDlg() : tform("TDisplayDatasetsDlg", "Display Datasets") {
  auto* grid = add<tpanel>("ParametersPanel");
  grid->setflow(tflow::grid, 3);
  dsrow file = adddsrow(*grid, "DispDSFilenameLabel", "Data Set Filename:", "DispDSFilename", "");
  DispDSFilename = file.edit;
  SpeedButton1 = browsebutton(*file.buttons, "SpeedButton1", true);
  dsrow rows = adddsrow(*grid, "DispDSRowsLabel", "Which rows:", "DispDSRows", "ALL");
  DispDSRows = rows.edit;
  SpeedRows = browsebutton(*rows.buttons, "SpeedRows", false);
  SpeedRow = labelsbutton(*rows.buttons, "SpeedRow");
  dsrow cols = adddsrow(*grid, "DispDSColsLabel", "Which columns:", "DispDSCols", "ALL");
  DispDSCols = cols.edit;
  SpeedButton4 = browsebutton(*cols.buttons, "SpeedButton4", false);
  SpeedButton5 = labelsbutton(*cols.buttons, "SpeedButton5");
  dsrow rb = adddsrow(*grid, "DispDSRowBlockingLabel", "Row blocking (if any):", "DispDSRowBlocking", "");
  DispDSRowBlocking = rb.edit;
  DispDSRowBlocking->sethint("Enter <dataset> <dimension> <number> as in ATTRIBS COL 1");
  SpeedButton2 = browsebutton(*rb.buttons, "SpeedButton2", true);
  dsrow cb = adddsrow(*grid, "DispDSColBlockingLabel", "Column blocking (if any):", "DispDSColBlocking", "");
  DispDSColBlocking = cb.edit;
  SpeedButton3 = browsebutton(*cb.buttons, "SpeedButton3", true);
  DispDSWidth = adddsrow(*grid, "DispDSWidthLabel", "Width of fields:", "DispDSWidth", "MIN").edit;
  DispDSDecimals = adddsrow(*grid, "DispDSDecimalsLabel", "# of decimals:", "DispDSDecimals", "MIN").edit;
  DispDSZerosAs = adddsrow(*grid, "DispDSZerosAsLabel", "Print zeros as:", "DispDSZerosAs", "0").edit;
  ScaleStr = adddsrow(*grid, "ScaleStrLabel", "Scale factor:", "ScaleStr", "").edit;
  ScaleStr->sethint("All values are multiplied by this constant");

  OKBtn = buttons().add<tbutton>("OKBtn", "&OK", mrok);
  OKBtn->setdefault(true);
  CancelBtn = buttons().add<tbutton>("CancelBtn", "&Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = DispDSFilename;

  onactivate = [this] { FormActivate(); };
  onclose = [this] { FormClose(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  CancelBtn->onclick = [this] { CancelBtnClick(); };
  DispDSFilename->ondblclick = [this] { DispDSFilenameDblClick(); };
  SpeedButton1->onclick = [this] { DispDSFilenameDblClick(); };
  DispDSRowBlocking->ondblclick = [this] { DispDSRowBlockingDblClick(); };
  SpeedButton2->onclick = [this] { DispDSRowBlockingDblClick(); };
  DispDSColBlocking->ondblclick = [this] { DispDSColBlockingDblClick(); };
  SpeedButton3->onclick = [this] { DispDSColBlockingDblClick(); };
  DispDSRows->ondblclick = [this] { DispDSRowsDblClick(); };
  SpeedRows->onclick = [this] { DispDSRowsDblClick(); };
  DispDSCols->ondblclick = [this] { DispDSColsDblClick(); };
  SpeedButton4->onclick = [this] { DispDSColsDblClick(); };
  SpeedRow->onclick = [this] { SpeedRowClick(); };
  SpeedButton5->onclick = [this] { SpeedButton5Click(); };
}

// A dataset open in the shell takes the place of the name already in the box; with none open, that
// name stays. The text is selected so that typing replaces it.
void TDisplayDatasetsDlg::FormActivate() {
  const std::string name = shellopendatasetname();
  if (!name.empty()) {
    std::string shown;
    showfnedit(shown, name);
    DispDSFilename->settext(shown);
  }
  DispDSFilename->selectall();
}

// Hands the name on without looking at modalresult, so this does not depend on OK having been
// pressed.
void TDisplayDatasetsDlg::FormClose() { shellsetdefaultfile(DispDSFilename->text()); }

// The button itself carries mrok, so valid entries need only return and let the form close. The
// tests run in order and stop at the first failure, so a blank name is never looked up. A failure
// falls through to mrnone, which keeps the form open for correction.
void TDisplayDatasetsDlg::OKBtnClick() {
  const std::string name = DispDSFilename->text();
  if (dsblank(name).empty()) errorbox("ERROR: Please enter the name of a dataset.");
  else if (!dsexists(name)) errorbox(missingdatasettext("ERROR: File does not exist.", name));
  // An empty scale factor is none.
  else if (realboxok(*ScaleStr, -DBL_MAX, DBL_MAX, true)) return;
  modalresult = mrnone;
}

void TDisplayDatasetsDlg::CancelBtnClick() { modalresult = mrcancel; }

// The blockings belong to the dataset shown before, so browsing for another empties both boxes.
void TDisplayDatasetsDlg::DispDSFilenameDblClick() {
  shellbrowsedatasetin(*DispDSFilename);
  DispDSRowBlocking->settext("");
  DispDSColBlocking->settext("");
}

void TDisplayDatasetsDlg::DispDSRowBlockingDblClick() {
  shellbrowsedatasetin(*DispDSRowBlocking);
  // Completes the <dataset> <dimension> <number> form the box expects: a picked ATTRIBS becomes
  // "ATTRIBS Column 1".
  DispDSRowBlocking->settext(DispDSRowBlocking->text() + " Column 1");
  // The same partition is offered for the columns, but an entry already there is kept.
  if (DispDSColBlocking->text().empty()) DispDSColBlocking->settext(DispDSRowBlocking->text());
}

void TDisplayDatasetsDlg::DispDSColBlockingDblClick() {
  shellbrowsedatasetin(*DispDSColBlocking);
  if (DispDSColBlocking->text().empty()) DispDSColBlocking->settext("Untitled");
}

void TDisplayDatasetsDlg::DispDSRowsDblClick() { shellbrowsedatasetin(*DispDSRows); }

void TDisplayDatasetsDlg::DispDSColsDblClick() { shellbrowsedatasetin(*DispDSCols); }

// Labels come from the header of the dataset now named in the form. The choice goes through a
// local string, so the box changes only when the selection reports success.
void TDisplayDatasetsDlg::SpeedRowClick() {
  std::string result;
  if (shellselectlabels(headerfilename(DispDSFilename->text()), "R", result)) DispDSRows->settext(result);
}

void TDisplayDatasetsDlg::SpeedButton5Click() {
  std::string result;
  if (shellselectlabels(headerfilename(DispDSFilename->text()), "C", result)) DispDSCols->settext(result);
}

// Returns 0 after OK, with displaysettings updated, and 1 otherwise, with them untouched.
smallint displaydatasetdialog() {
  tdisplaysettings& s = displaysettings;
  auto d = std::make_unique<TDisplayDatasetsDlg>();
  std::string shown;
  showfnedit(shown, s.dataset);
  d->DispDSFilename->settext(shown);
  d->DispDSWidth->settext(widthtext(s.width));
  // Negative decimals stand for the default and are shown in words; 2 is shown as "2".
  d->DispDSDecimals->settext(s.decimals < 0 ? "Default setting" : std::to_string(s.decimals));
  d->ScaleStr->settext(scaletext(s.scale));
  d->DispDSZerosAs->settext(s.zero);
  d->DispDSRows->settext(s.rows);
  d->DispDSCols->settext(s.columns);
  d->DispDSRowBlocking->settext(s.rowpartition);
  d->DispDSColBlocking->settext(s.columnpartition);
  if (d->showmodal() != mrok) return 1;
  s.dataset = d->DispDSFilename->text();
  s.width = parsewidth(d->DispDSWidth->text());
  s.decimals = parsewidth(d->DispDSDecimals->text());
  extended scale = 1;
  const std::string st = dsblank(d->ScaleStr->text());
  // An empty box skips the conversion, and a nonzero code from it counts as no factor; both give
  // 1.0, which leaves the values unscaled. A box holding 2.5 gives 2.5.
  s.scale = st.empty() || strtoextended(st, scale, false, 1) != 0 ? 1.0 : static_cast<double>(scale);
  s.zero = d->DispDSZerosAs->text();
  // Blank rows or columns mean all of them, so the display is not handed an empty selection.
  s.rows = dsblank(d->DispDSRows->text()).empty() ? "ALL" : d->DispDSRows->text();
  s.columns = dsblank(d->DispDSCols->text()).empty() ? "ALL" : d->DispDSCols->text();
  s.rowpartition = d->DispDSRowBlocking->text();
  s.columnpartition = d->DispDSColBlocking->text();
  return 0;
}

// With a name, the display covers the whole dataset without blockings, using the program's current
// column width and decimals. The scale and the text for zeros are not reset here, so they carry
// over from the last use. An empty name opens the dialog, and anything but OK there ends without a
// display.
void displaydataset(const std::string& name) {
  tdisplaysettings& s = displaysettings;
  if (!name.empty()) {
    s.rows = s.columns = "all";
    s.rowpartition.clear();
    s.columnpartition.clear();
    s.dataset = name;
    s.width = static_cast<smallint>(columnwidth);
    s.decimals = static_cast<smallint>(decimals);
  } else if (displaydatasetdialog() != 0) {
    return;
  }
  rundisplaydataset(s);
}

}  // namespace vt
