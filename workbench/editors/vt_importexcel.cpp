/*
 * Brings a text file, dataset or workbook sheet into an editable grid and turns the grid's
 * contents into a saved dataset. The open form and the editor are both kept forms that reach each
 * other directly: the open form writes into the editor's grid, and the editor reads the chosen
 * sheet as the matrix label. To interpret the data, the editor copies the grid into a text table,
 * hands it with the options to the grid builder, and writes changed texts back. A format has to be
 * selected before saving, and opening a file resets that selection.
 */
#include "workbench/editors/vt_importexcel.h"

#include <cstdio>
#include <filesystem>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "platform/excel/workbook.h"
#include "platform/forms/formrows.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "workbench/editors/udatareader.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

void importexcelsay(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

// Each part is padded to two digits, so 9 hours, 5 minutes and 3 seconds give 09:05:03.
std::string importexceltime() {
  const sys::datetime t = sys::now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

// What the editor's grid may be made to hold: a dimension as large as a
// dataset's, and no more cells than a grid file may bring.
constexpr std::int32_t importexcelmaxdim = 32767;
// Upper end, in pixels, of the column widths that SetColWidthsClick accepts.
constexpr std::int32_t importexcelmaxwidth = 10000;

// Each element becomes one line of the Info page, added in this order by the editor's constructor.
// The tabs in the examples mark cell borders, so a line that starts with a tab has an empty first
// cell.
const char* const importexcelguide[] = {
    "BRIEF GUIDE TO THE SPREADSHEET BASED DATA IMPORT PROCEDURE",
    "",
    "1. Enter or paste data into the Data tab, or load a file (text, dataset or Excel workbook).",
    "2. Select the format of the data and the options.",
    "3. Press Save to build the matrix and save it as a dataset.",
    "",
    "Full matrix: labels in the first row and the first column, the top-left cell empty.",
    "1-mode example:",
    "\tana\tben\tcarl",
    "ana\t0\t1\t1",
    "ben\t1\t0\t0",
    "carl\t1\t0\t0",
    "2-mode example:",
    "\tacme\tglobex",
    "ana\t1\t0",
    "ben\t1\t1",
    "For unlabelled data uncheck both heading boxes.",
    "",
    "Nodelist (1-mode): each row holds ego, then the nodes ego is connected to (no tie values):",
    "ana\tben\tcarl",
    "ben\tana",
};

}  // namespace

// ---- Resize Grid -------------------------------------------------------------

TieResizeGrid::TieResizeGrid() : tform("TieResizeGrid", "Resize Grid") {
  auto* g = add<tgroupbox>("DimensionsGroup", "Dimensions desired:");
  Rows = g->add<tlabelededit>("Rows", "Rows:  ");
  Columns = g->add<tlabelededit>("Columns", "Columns:  ");
  OKBtn = addokbutton(*this);
  // A size that is no whole number is refused by name, never taken as 0.
  OKBtn->onclick = [this] {
    // These values serve only the check. ResizeSpecificClick reads the boxes again once the dialog
    // has been accepted.
    std::int32_t nr = 0, nc = 0;
    if (!readwholebox(*this, *Rows, nr, 0, importexcelmaxdim) ||
        !readwholebox(*this, *Columns, nc, 0, importexcelmaxdim))
      return;
    // Both sizes can be within their own limit while the product is too large. At the limits it is
    // 32767 * 32767 = 1073676289, and forming it in 64 bits keeps it from overflowing even if the
    // dimension limit is raised.
    if (static_cast<std::uint64_t>(nr) * static_cast<std::uint64_t>(nc) > grid::maxcsvcells) {
      showerror("Resize Grid: " + intstr(nr) + " rows by " + intstr(nc) + " columns are more than the " +
                intstr(static_cast<std::int32_t>(grid::maxcsvcells)) + " cells the grid holds.");
      // Takes back the OK, so ResizeSpecificClick does not go on with a size that was just
      // refused.
      modalresult = mrnone;
    }
  };
}

// ---- Open File ----------------------------------------------------------------

Topenexcel& openexcelform() { return keptform<Topenexcel>(); }

Topenexcel::Topenexcel() : tform("Topenexcel", " Open File") {
  auto* row = add<tpanel>("FilePanel", tflow::horizontal);
  ifn = labeledfilerow(*row, "Name of file to import:", "ifn", "ifnBrowse", ifnBrowse, {}, boxwidth::natural);
  ifn->sethint("Could be text file, or Excel file");
  Sheets = comborow(*this, {"SheetsLabel", "Which worksheet:", rowend::none, &SheetsLabel}, "Sheets",
                    tcombostyle::dropdownlist, {});
  Sheets->settext("Select sheet");
  whichmat = add<tlabelededit>("whichmat", "Which matrix:", "1");
  BitBtn1 = addokbutton(*this, "OK", "BitBtn1");
  CancelBtn = addcancelbutton(*this);
  OpenImportDialog = add<topendialog>("OpenImportDialog");
  OpenImportDialog->filter = "Text|*.txt;*.csv;*.prn|Excel|*.xls;*.xlsx|Vantor|*.##h|All files|*.*";
  OpenImportDialog->defaultext = "*.##h";
  ifnBrowse->onclick = [this] { BrowseClick(); };
  // Runs while a name is still being typed, so the picker is refreshed only once the text names an
  // existing file. The error_code form of the test returns false for a bad path instead of
  // throwing.
  ifn->onchange = [this] {
    std::error_code ec;
    if (std::filesystem::is_regular_file(ifn->text(), ec)) SetSheetsPicker();
  };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  onactivate = [this] { FormActivate(); };
}

// Judges by the extension alone and does not look into the file. A name without a dot is unknown.
int Topenexcel::getfiletype() const {
  const std::string name = ifn->text();
  // The folders are cut off first, so a dot in a folder name is not taken for an extension:
  // data.v2/camp leaves camp, which has none.
  const std::string base = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string::npos) return unknown;
  // The last dot counts and stays part of the extension, so camp.old.csv gives .csv.
  const std::string ext = base.substr(dot);
  if (matchesany(ext, ".txt|.prn|.csv", true)) return textfile;
  if (matchesany(ext, ".##h|.##d|.vtr", true)) return dataset;
  if (matchesany(ext, ".xls", true)) return workbook;
  return unknown;
}

// Stores the file type that BitBtn1Click later branches on, and shows only the boxes that type
// needs: the sheet list for a workbook, the matrix number for a dataset, neither for the rest. For
// a workbook it also reads the sheet names from the file.
void Topenexcel::SetSheetsPicker() {
  filetype = getfiletype();
  SheetsLabel->setvisible(filetype == workbook);
  Sheets->setvisible(filetype == workbook);
  whichmat->setvisible(filetype == dataset);
  if (filetype == workbook) getsheets();
}

void Topenexcel::getsheets() {
  std::vector<std::string> names;
  try {
    names = excel::sheetnames(ifn->text());
  } catch (const std::exception& e) {
    showerror(e.what());
  }
  // Cleared even when reading failed, so the sheets of an earlier workbook cannot be picked for
  // this one.
  Sheets->clear();
  for (const auto& n : names) Sheets->additem(n);
  if (!names.empty()) Sheets->setitemindex(0);
}

// The picker is set up again at each activation, because this form is kept between uses and the
// named file may have changed meanwhile. MainForm may be null, and then the dialog's folder stays
// as it was.
void Topenexcel::FormActivate() {
  if (MainForm) OpenImportDialog->initialdir = MainForm->CurrentDirectory->text();
  SetSheetsPicker();
  activecontrol = ifn;
}

void Topenexcel::BrowseClick() {
  if (MainForm) OpenImportDialog->initialdir = MainForm->CurrentDirectory->text();
  // Cancelling the dialog leaves the name in the box as it was.
  if (OpenImportDialog->execute()) ifn->settext(OpenImportDialog->filename);
}

// Loads the named file into the grid of the kept editor, in the way the stored file type asks for.
// Standard exceptions thrown while loading end as a message here and do not leave the handler.
void Topenexcel::BitBtn1Click() {
  // The box is shown for datasets only; a level that is no whole number is
  // refused by name, never read as the first.
  if (filetype == dataset && !readwholebox(*this, *whichmat, matrixnumber, 1, importexcelmaxdim)) return;
  TImportExcel& e = importexcel();
  const std::string name = ifn->text();
  try {
    switch (filetype) {
      case textfile: {
        // A grid cleared first: cells of an earlier load would otherwise be
        // saved with the new text.
        std::error_code ec;
        // Tested before the grid is cleared, so a wrong name does not cost the user the data
        // already there.
        if (!std::filesystem::is_regular_file(name, ec)) throw grid::egridread("Cannot open file " + name + ".");
        e.ClearClick();
        readtextintogrid(name, *e.Grid);
        break;
      }
      case dataset: {
        std::string why;
        // A failure comes back as false with its reason in why, not as an exception. On success
        // the format is set to full matrix after OpenButtonClick has reset it, so this choice
        // survives.
        if (readdatasetintogrid(name, *e.Grid, matrixnumber, why))
          e.TypeOfData->setitemindex(dlg_fullmatrix);  // without the format's defaults
        else showerror(why);
        break;
      }
      case workbook: {
        excel::tworkbook book = excel::readworkbook(name);
        // With no sheet selected the index is negative, and the first sheet is used instead.
        const int k = std::max(Sheets->itemindex(), 0);
        // Also catches a workbook without sheets, since 0 >= 0 holds, and a file that has lost
        // sheets since the list was filled.
        if (k >= static_cast<int>(book.sheets.size()))
          throw excel::eworkbook("The workbook " + name + " holds no such worksheet.");
        e.Grid->loadfromworksheet(book.sheets[static_cast<std::size_t>(k)]);
        break;
      }
      default:
        break;
    }
  } catch (const std::exception& x) {
    showerror(x.what());
  }
}

// ---- the editor ----------------------------------------------------------------

TImportExcel& importexcel() { return keptform<TImportExcel>(); }

// FormActivate only sets the dialog's folder and the focus, so it does no harm if showing the form
// has already run it through onactivate.
void showdleditor() {
  TImportExcel& e = importexcel();
  e.show();
  e.FormActivate();
}

TImportExcel::TImportExcel() : tform("TImportExcel", " DL Editor - Import Text Data via Spreadsheet Interface") {
  setsize(900, 650);
  EditorMenu = add<tmainmenu>("EditorMenu");
  // Adds a menu item and binds it to a member function. With nullptr no handler is set, which lets
  // the caller assign its own to the returned item.
  auto item = [this](tmenuholder* m, const char* name, const char* caption, void (TImportExcel::*h)()) {
    tmenuitem* it = m->additem(name, caption);
    if (h) it->onclick = [this, h] { (this->*h)(); };
    return it;
  };
  tmenuitem* file = EditorMenu->additem("File1", "&File");
  item(file, "OpenExcelfile1", "Open &Excel file", &TImportExcel::OpenButtonClick);
  item(file, "OpenTextfile1", "Open &Text file", nullptr);
  item(file, "SaveVANTORdataset1", "&Save VANTOR dataset", &TImportExcel::SaveButtonClick);
  file->addseparator();
  item(file, "Exit1", "e&Xit", nullptr)->onclick = [this] { close(); };
  tmenuitem* edit = EditorMenu->additem("Edit1", "&Edit");
  // Grid does not exist yet at this point. The handler captures this and reads the member at the
  // click, so the menu can be built before the grid.
  item(edit, "Copy1", "&Copy", nullptr)->onclick = [this] { Grid->copytoclipboard(); };
  item(edit, "Paste1", "&Paste", nullptr)->onclick = [this] { Grid->pastefromclipboard(); };
  edit->addseparator();
  tmenuitem* rs = item(edit, "Resizegrid1", "Resize grid", nullptr);
  item(rs, "Fittocurrentcontents1", "Fit to current contents", &TImportExcel::resize);
  item(rs, "Settospecificvalues1", "Set to specific values", &TImportExcel::ResizeSpecificClick);
  edit->addseparator();
  item(edit, "Autosizecolwidths1", "Autosize col widths", &TImportExcel::AutosizeColWidthsClick);
  item(edit, "Setcolwidths1", "Set col widths", &TImportExcel::SetColWidthsClick);
  edit->addseparator();
  item(edit, "Deleterows1", "Delete rows", &TImportExcel::DeleteRowsClick);
  item(edit, "Deletecolumns1", "Delete columns", &TImportExcel::DeleteColumnsClick);
  tmenuitem* view = EditorMenu->additem("View1", "&View");
  item(view, "Matrixdimensions1", "Matrix dimensions", &TImportExcel::Matrixdimensions1Click);

  EditorToolBar = add<ttoolbar>("EditorToolBar");
  ClearButton = EditorToolBar->add<ttoolbutton>("ClearButton", "", tstockicon::file);
  ClearButton->onclick = [this] { ClearClick(); };
  OpenButton = EditorToolBar->add<ttoolbutton>("OpenButton", "", tstockicon::open);
  OpenButton->sethint("Load a data file");
  OpenButton->onclick = [this] { OpenButtonClick(); };
  SaveButton = EditorToolBar->add<ttoolbutton>("SaveButton", "", tstockicon::save);
  SaveButton->sethint("Save active sheet to disk");
  SaveButton->onclick = [this] { SaveButtonClick(); };
  FitButton = EditorToolBar->add<ttoolbutton>("FitButton", "", tstockicon::grid);
  FitButton->onclick = [this] { resize(); };

  auto* opts = add<tpanel>("OptionsPanel", tflow::horizontal);
  auto* fmt = opts->add<tpanel>("FormatPanel");
  TypeOfData = fmt->addlabelled<tcombobox>("TypeOfDataLabel", "Data format:", "TypeOfData", tcombostyle::dropdownlist,
                                           dlgridformatnames());
  // No format is chosen at the start, so the user has to select one before SaveButtonClick will go
  // on. The text below is only a prompt.
  TypeOfData->setitemindex(-1);
  TypeOfData->settext("Select format:");
  TypeOfData->sethint(
      "You tell the program what format these data in. Doesn't change the data, just changes how the program "
      "interprets them");
  ReformatAsLabel = fmt->add<tlabel>("ReformatAsLabel", "Reformat as:");
  ReformatAs = fmt->add<tcombobox>("ReformatAs", tcombostyle::dropdownlist,
                                   std::vector<std::string>{"Full matrix", "Nodelist", "Edgelist"});
  ReformatAs->settext("Select desired format:");
  ReformatAs->sethint("Change the data to a new format. Warning: this will change your data");
  ReformatAsLabel->setvisible(false);
  ReformatAs->setvisible(false);
  auto* headers = opts->add<tgroupbox>("HeadersGroup", "Spreadsheet headers");
  rowheadings = headers->add<tcheckbox>("rowheadings", "Row headings");
  colheadings = headers->add<tcheckbox>("colheadings", "Col headings");
  auto* out = opts->add<tgroupbox>("OutputGroup", "Output Options");
  symmetrize = out->add<tcheckbox>("symmetrize", "Force symmetry");
  recodetozero = out->add<tcheckbox>("recodetozero", "Recode missing to 0");
  SortAlphabetically = out->add<tcheckbox>("SortAlphabetically", "Sort alphabetically");
  auto* ties = opts->add<tgroupbox>("TiesGroup", "Ties are:");
  CutOff = ties->add<tlabelededit>("CutOff", "> ", "0");
  // The order of the choices matters: options() takes index 1 to mean that duplicates are ignored.
  DuplicateTies =
      opts->add<tradiogroup>("DuplicateTies", "Duplicate ties", std::vector<std::string>{"Sum/count up", "Ignore"}, 0);

  Pages = add<tpagecontrol>("Pages");
  DataTab = Pages->add<ttabsheet>("DataTab", "Data");
  Title = DataTab->add<tlabelededit>("Title", "Title:");
  Grid = DataTab->add<grid::tgrid>("Grid", 30, 30);
  // With no fixed rows or columns the headings are ordinary cells. They can be typed, pasted and
  // deleted, and gridtexts reads them from row 0 and column 0 like the data.
  Grid->setfixedcols(0);
  Grid->setfixedrows(0);
  Grid->setdefaultrowheight(17);
  for (int c = 0; c < Grid->colcount(); ++c) Grid->setcolwidth(c, 64);
  Grid->setspreadsheet(true);
  Grid->addoptions(grid::pgoAddColsOnPaste | grid::pgoAddRowsOnPaste);
  LogTab = Pages->add<ttabsheet>("LogTab", "Log");
  Log = LogTab->add<tmemo>("Log");
  InfoTab = Pages->add<ttabsheet>("InfoTab", "Info");
  Info = InfoTab->add<tmemo>("Info");
  Info->setreadonly(true);
  for (const char* line : importexcelguide) Info->addline(line);
  // The guide is the first page seen. OpenButtonClick switches to the Data page after loading.
  Pages->setactivepage(InfoTab);

  SaveDatasetDialog = add<tsavedialog>("SaveDatasetDialog");
  SaveDatasetDialog->defaultext = "##h";
  SaveDatasetDialog->filter = "VANTOR datasets|*.##h|All files|*.*";
  SaveDatasetDialog->title = " Save As VANTOR dataset";

  // Attached at the end, when the controls these handlers use exist and have their starting
  // values.
  TypeOfData->onchange = [this] { TypeOfDataChange(); };
  symmetrize->onclick = [this] { symmetrizeClick(); };
  onactivate = [this] { FormActivate(); };
}

void TImportExcel::FormActivate() {
  SaveDatasetDialog->initialdir = {};  // the current folder
  // The grid lies on the Data page, so it gets the focus only while that page is the active one.
  if (Pages->activepage() == DataTab) Grid->setfocus();
}

// Collects the state of the controls into one value, so a save works with the settings as they
// were at the click. The format is the position in the list, so the order of dlgridformatnames()
// must agree with the dlg_ constants it is compared with.
dlgridoptions TImportExcel::options() const {
  dlgridoptions o;
  o.format = TypeOfData->itemindex();
  o.rowheadings = rowheadings->checked();
  o.colheadings = colheadings->checked();
  o.symmetrize = symmetrize->checked();
  o.recodetozero = recodetozero->checked();
  o.sortalphabetically = SortAlphabetically->checked();
  o.ignoreduplicates = DuplicateTies->itemindex() == 1;
  o.title = Title->text();
  const Topenexcel& f = openexcelform();
  // The label is set only when a sheet is selected in the open form. Otherwise matrixlabel keeps
  // its default.
  if (f.Sheets->itemindex() >= 0) o.matrixlabel = f.Sheets->text();
  return o;
}

// Makes a copy of the grid's texts. Changes made to the table reach the grid only through
// puttexts, and empty cells are left as the table created them.
dltexttable TImportExcel::gridtexts() const {
  dltexttable t(Grid->colcount(), Grid->rowcount());
  for (int r = 0; r < t.nrows; ++r)
    for (int c = 0; c < t.ncols; ++c)
      if (!Grid->isempty(c, r)) t.at(c, r) = Grid->celltext(c, r);
  return t;
}

// Writes back what the interpretation changed in the table, the counterpart of gridtexts.
void TImportExcel::puttexts(const dltexttable& t) {
  // Bounded by both sizes, so a table and a grid of different dimensions cannot lead outside
  // either.
  for (int r = 0; r < t.nrows && r < Grid->rowcount(); ++r)
    for (int c = 0; c < t.ncols && c < Grid->colcount(); ++c) {
      // Cells that are empty in the grid stay empty, even if the table now has a text for them.
      if (Grid->isempty(c, r)) continue;
      // Only differing texts are written, so unchanged cells are not touched.
      if (Grid->celltext(c, r) != t.at(c, r)) Grid->setcell(c, r, t.at(c, r));
    }
}

void TImportExcel::ClearClick() {
  Grid->disablecontrols();
  // Going down to no rows drops the old contents. Setting 30 rows directly would keep the cells
  // that fit.
  Grid->setrowcount(0);
  Grid->setcolcount(30);
  Grid->setrowcount(30);
  Grid->setfixedcols(0);
  Grid->setfixedrows(0);
  Grid->setcurrent(0, 0);
  Grid->enablecontrols();
}

// Sets the grid to one more than the used dimensions in each direction: 12 and 4 give 13 rows and
// 5 columns. SaveButtonClick calls this before it copies the grid, so a large unused area is not
// copied.
void TImportExcel::resize() {
  int nr = 0, nc = 0;
  Grid->getuseddimensions(nr, nc);
  Grid->setrowcount(nr + 1);
  Grid->setcolcount(nc + 1);
}

void TImportExcel::ResizeSpecificClick() {
  TieResizeGrid d;
  if (d.showmodal() != mrok) return;
  std::int32_t nr = 0, nc = 0;
  // Both boxes are read before either size is applied, so a refused column count does not leave
  // the rows already changed.
  if (!readwholebox(*d.Rows, nr, 0, importexcelmaxdim) || !readwholebox(*d.Columns, nc, 0, importexcelmaxdim)) return;
  Grid->setrowcount(nr);
  Grid->setcolcount(nc);
}

void TImportExcel::AutosizeColWidthsClick() {
  int nr = 0, nc = 0;
  Grid->getuseddimensions(nr, nc);
  // Goes slightly past the used columns and stops at the grid's edge, so a wide grid with little
  // data is not measured in full.
  for (int c = 0; c <= nc + 1 && c < Grid->colcount(); ++c) Grid->autosizecol(c);
}

void TImportExcel::SetColWidthsClick() {
  const std::string answer = inputbox("Column Widths", "Desired column widths (pixels):", "50");
  // Cancelled, the box answers its initial 50; a width that is no whole
  // number is refused by name and the widths stay.
  std::int32_t w = 50;
  if (strtointrange("Desired column widths (pixels):", trimblanks(answer), w, 0, importexcelmaxwidth, true, w) != 0)
    return;
  // Reached only with an accepted width, which is then given to the whole grid, used columns or
  // not.
  for (int c = 0; c < Grid->colcount(); ++c) Grid->setcolwidth(c, w);
}

// Deletes from the bottom up, because each deletion moves the rows below it. For a selection of 3
// to 5 this removes 5, 4, 3. Going downwards would remove the old rows 3, 5 and 7. The bounds are
// cut to the grid, so a selection reaching past its edge is harmless.
void TImportExcel::DeleteRowsClick() {
  const tgridrect s = Grid->selection();
  for (int r = std::min(s.bottom, Grid->rowcount() - 1); r >= std::max(s.top, 0); --r) Grid->deleterow(r);
}

// Works from right to left for the same reason as DeleteRowsClick, with the bounds cut to the
// existing columns.
void TImportExcel::DeleteColumnsClick() {
  const tgridrect s = Grid->selection();
  for (int c = std::min(s.right, Grid->colcount() - 1); c >= std::max(s.left, 0); --c) Grid->deletecol(c);
}

void TImportExcel::OpenButtonClick() {
  // Must come before the dialog, since loading a dataset there selects the full matrix format. The
  // dialog's result is not looked at, so the format is also reset when the user cancels.
  TypeOfData->setitemindex(-1);
  openexcelform().showmodal();
  Pages->setactivepage(DataTab);
  addlog("Using " + std::to_string(Grid->rowcount()) + " rows and " + std::to_string(Grid->colcount()) + " columns.");
  addlog("");
}

// Sets the usual options for the chosen format: first a common starting state, then what differs.
// Headings the user checked before are lost with a change of format.
void TImportExcel::TypeOfDataChange() {
  rowheadings->setchecked(false);
  colheadings->setchecked(false);
  recodetozero->setchecked(true);
  recodetozero->setenabled(true);
  switch (TypeOfData->itemindex()) {
    case dlg_fullmatrix:
      rowheadings->setchecked(true);
      colheadings->setchecked(true);
      // For a full matrix missing values stay missing, and the box is disabled so that recoding
      // cannot be switched on.
      recodetozero->setchecked(false);
      recodetozero->setenabled(false);
      break;
    case dlg_edgearray1:
    case dlg_edgearray2:
      colheadings->setchecked(true);
      break;
    case dlg_piles:
    case dlg_valuedpiles:
      // Pile formats need symmetry, and symmetrizeClick keeps the box checked for as long as one
      // of them is selected.
      symmetrize->setchecked(true);
      break;
    default:
      break;
  }
}

void TImportExcel::symmetrizeClick() {
  const int f = TypeOfData->itemindex();
  // Looks at the box after the click has changed it. Checking it again below cannot repeat the
  // message, because the test then fails.
  if ((f == dlg_piles || f == dlg_valuedpiles) && !symmetrize->checked()) {
    importexcelsay("Pile formats require symmetry.");
    symmetrize->setchecked(true);
  }
}

// A level count of 0 or less means a plain matrix, and the levels are left out of the message.
void TImportExcel::updatelog(std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& file) {
  addlog(importexceltime());
  if (nm <= 0)
    addlog("A matrix of " + std::to_string(nr) + " rows and " + std::to_string(nc) + " columns was saved as dataset " +
           file);
  else
    addlog("A matrix of " + std::to_string(nr) + " rows, " + std::to_string(nc) + " columns, and " +
           std::to_string(nm) + " levels was saved as dataset " + file);
  addlog(" ");
}

// Runs in a fixed order: take the options, shrink the grid, copy its texts, ask for a name, build,
// write changed texts back, save, log. Without a format it stops before the grid is touched.
void TImportExcel::SaveButtonClick() {
  const dlgridoptions o = options();
  if (o.format == dlg_none) {
    importexcelsay("You haven't selected the type of data.");
    return;
  }
  resize();
  // Needs one endgridupdate on each way out: the handler below calls it before passing an
  // exception on, and the normal path calls it after the try block.
  begingridupdate(*Grid);
  try {
    extended cut = 0;
    if (strtoextended(CutOff->text(), cut, false, 0) != 0) cut = 0;
    cutoff = static_cast<double>(cut);  // read, as the editor always has, and used by no format
    duplicates = o.ignoreduplicates ? 1 : 0;
    firstrow = o.colheadings ? 1 : 0;
    firstcol = o.rowheadings ? 1 : 0;
    dltexttable t = gridtexts();
    // The search is given the first data row: 1 when column headings take up row 0, otherwise 0.
    lastrow = dlgetlastrow(t, firstrow);
    // If the user cancels here, nothing is built or saved, but the steps after the try block still
    // run.
    if (SaveDatasetDialog->execute()) {
      dlgridresult r;
      std::string why;
      const bool built = builddlgrid(t, o, r, why);
      // Done before the result is tested, because builddlgrid works on the table itself and may
      // have changed texts even when it fails.
      puttexts(t);
      if (!built) {
        showerror(why);
      } else {
        savedlgrid(r, SaveDatasetDialog->filename);
        // Logged only after savedlgrid has returned, so a save that throws leaves no success
        // message.
        updatelog(r.m.nr, r.m.nc, r.levelcount(), SaveDatasetDialog->filename);
      }
    }
  } catch (...) {
    endgridupdate(*Grid);
    throw;
  }
  endgridupdate(*Grid);
  // Undoes the shrinking above, so the user again has at least 30 rows and 30 columns to type in.
  if (Grid->rowcount() < 30) Grid->setrowcount(30);
  if (Grid->colcount() < 30) Grid->setcolcount(30);
  Pages->setactivepage(LogTab);
}

// Previews the size a save would give: it collects the labels and logs their counts, without
// building a matrix or asking for a file name. The grid keeps its size.
void TImportExcel::Matrixdimensions1Click() {
  dlgridoptions o = options();
  if (o.format == dlg_none) {
    importexcelsay("You haven't selected the type of data yet.");
    return;
  }
  dltexttable t = gridtexts();
  firstrow = o.colheadings ? 1 : 0;
  firstcol = o.rowheadings ? 1 : 0;
  lastrow = dlgetlastrow(t, firstrow);
  dlgridlabels l;
  dlgetlabels(t, o, lastrow, l);
  // dlgetlabels is handed the table itself, so texts it changed are shown in the grid, as after a
  // save.
  puttexts(t);
  addlog(importexceltime());
  if (l.levels.count() > 0)
    addlog("Matrix will have " + std::to_string(l.rows.count()) + " rows, " + std::to_string(l.cols.count()) +
           " columns, and " + std::to_string(l.levels.count()) + " levels.");
  else
    addlog("Matrix will have " + std::to_string(l.rows.count()) + " rows and " + std::to_string(l.cols.count()) +
           " columns.");
  addlog(" ");
  Pages->setactivepage(LogTab);
}

}  // namespace vt
