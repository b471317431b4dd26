/*
 * Runs the spreadsheet window: it loads datasets, Excel workbooks and csv files into sheets, edits
 * and transforms them, and saves them again. The free functions at the top do the matrix work on a
 * bare grid and know nothing of the window; the menu handlers check that a sheet exists, ask for
 * options and pass the active grid to them. In each grid, row 0 and column 0 are labels and data
 * start at 1, so a grid of 31 rows holds 30 rows of data. Grid calls take the column first, matrix
 * calls the row first. Bulk changes stand between pushslowstuff and popslowstuff, which must stay
 * paired on each way out. The members filename and presentft carry the current file and its format
 * from one command to the next, and syncing_ marks box changes made by the program.
 */
#include "workbench/editors/ssheet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdsformat.h"
#include "core/datasets/utsmatds.h"
#include "coreforms/boxreaders.h"
#include "platform/excel/workbook.h"
#include "platform/forms/components.h"
#include "platform/forms/graphics.h"
#include "platform/grid/finddialogs.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "platform/system/version.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;
using grid::tcellvalue;
using grid::tgrid;
using grid::tsheet;

namespace {

// Written for a missing value. The tests elsewhere compare with 1e37, a good way below, so the
// value still counts as missing after rounding to single precision.
constexpr double ssheetmissing = 1e38;
constexpr const char* ssheetnosheet = "The workspace holds no sheet. Press \"New\" to create a blank sheet.";

void ssheetsay(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

// The folder is cut off first so that a dot in a folder name is not taken for an extension:
// "/data/v1.2/net" gives an empty string. The result keeps its dot and is lower case, so
// "Book.XLSX" gives ".xlsx" and callers can compare directly.
std::string ssheetext(const std::string& name) {
  std::string file = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  std::size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string e = file.substr(dot);
  for (char& ch : e) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return e;
}

// A cell as a value of the matrix: a number, else missing.
double ssheetvalue(const tgrid& g, int col, int row) {
  double x = 0;
  return g.cellnumber(col, row, x) ? x : ssheetmissing;
}

// The grid's value as the grid pack compares it: an empty cell is 0, a
// text that is not a number is not comparable.
bool ssheetcomparable(const tgrid& g, int col, int row, double& x) {
  if (g.isempty(col, row)) {
    x = 0;
    return true;
  }
  return g.cellnumber(col, row, x);
}

}  // namespace

// ---- the transformations ----------------------------------------------------

void CopyFromTsmat(tgrid& g, const tsmat& x, bool skipmissing) {
  // The grid is emptied to zero rows before it takes the new size. This matters with skipmissing,
  // where missing cells are not written at all and must not show what an earlier matrix left
  // there.
  g.pushslowstuff();
  g.setrowcount(0);
  g.setcolcount(x.nc + 1);
  g.setrowcount(x.nr + 1);
  for (std::int32_t j = 1; j <= x.nc; ++j) g.setcell(j, 0, x.cdvn.labelget(j));
  for (std::int32_t i = 1; i <= x.nr; ++i) {
    g.setcell(0, i, x.rdvn.labelget(i));
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const float v = static_cast<float>(x.fget(i, j));
      // The test runs on the value after narrowing to single, the same value that would be stored.
      // Without skipmissing a missing value is written into the cell as a number.
      if (skipmissing && v >= 1e37f) continue;
      g.setnumber(j, i, grid::fromsingle(v));
    }
  }
  g.popslowstuff();
}

// Visits each pair of mirrored cells once, with b greater than c, and leaves the diagonal and the
// labels alone. The square test counts the label row and column on both sides, so it agrees with a
// test on the data. False means the grid was not square and nothing was changed.
bool sssymmetrize(tgrid& g, ssmethod method, bool choosenonmissing) {
  if (g.colcount() != g.rowcount()) return false;
  const int n = g.colcount();
  g.pushslowstuff();
  for (int b = 2; b <= n - 1; ++b)
    for (int c = 1; c <= b - 1; ++c) {
      // hx and hy tell which half of the pair is filled. Filled cells of 3 and 5 become 5 by
      // maximum, 3 by minimum and 4 by average, in both places. With one half empty, either both
      // are cleared or the filled one is copied across whole, text included; with both empty there
      // is nothing to do.
      const bool hx = !g.isempty(b, c), hy = !g.isempty(c, b);
      if (hx && hy) {
        double x = ssheetvalue(g, b, c), y = ssheetvalue(g, c, b);
        double v = method == ssmethod::maximum   ? std::max(x, y)
                   : method == ssmethod::minimum ? std::min(x, y)
                                                 : (x + y) / 2;
        g.setnumber(b, c, v);
        g.setnumber(c, b, v);
      } else if (!choosenonmissing) {
        g.clearcell(b, c);
        g.clearcell(c, b);
      } else if (hx) {
        g.setcell(c, b, g.cell(b, c));
      } else if (hy) {
        g.setcell(b, c, g.cell(c, b));
      }
    }
  g.popslowstuff();
  return true;
}

// Replaces each data cell by 1 or 0. An empty cell is compared as 0, so "less than or equal to"
// with a cutoff of 0 turns blanks into 1, while text that is not a number fails each comparison
// and becomes 0. The op numbers are the positions in the dialog's pOperator list; the two must be
// changed together.
void ssdichotomize(tgrid& g, int op, long double cutoff) {
  g.pushslowstuff();
  // Cells are doubles, so the cutoff is narrowed to match. Where long double is wider, a cutoff of
  // 0.1 would otherwise differ from a cell holding 0.1 and "equal to" would miss it.
  const double cut = static_cast<double>(cutoff);
  for (int c = 1; c < g.colcount(); ++c)
    for (int r = 1; r < g.rowcount(); ++r) {
      double x = 0;
      bool holds = false;
      if (ssheetcomparable(g, c, r, x)) {
        switch (op) {
          case 0:
            holds = x > cut;
            break;
          case 1:
            holds = x >= cut;
            break;
          case 2:
            holds = x == cut;
            break;
          case 3:
            holds = x <= cut;
            break;
          default:
            holds = x < cut;
            break;
        }
      }
      g.setnumber(c, r, holds ? 1 : 0);
    }
  g.popslowstuff();
}

// Works in place. The grid is first grown to a square of the larger side, so that both cells of
// each swap exist, then cut to the exchanged size. A grid of 3 rows and 5 columns grows to 5 by 5
// and ends with 5 rows and 3 columns; the part cut off holds just the padding that was swapped
// there.
void sstranspose(tgrid& g) {
  const int r = g.rowcount(), c = g.colcount();
  const int n = std::max(r, c);
  sys::progressscope progress("Transposing", n);
  g.pushslowstuff();
  g.setrowcount(n);
  g.setcolcount(n);
  for (int a = 1; a <= n - 1; ++a) {
    // i starts at 0, so the label row and label column trade places with the rest and row labels
    // end up as column labels.
    for (int i = 0; i <= a - 1; ++i) g.swapcells(a, i, i, a);
    progress.monitor().step(a);
  }
  g.setrowcount(c);
  g.setcolcount(r);
  g.popslowstuff();
}

// Two passes: the first finds the range of the numbers, the second maps each number x to big - x +
// small. Values 1, 4 and 5 give big 5 and small 1, and become 5, 2 and 1. Empty cells and text are
// passed over in both.
void ssreverse(tgrid& g) {
  const bool square = g.rowcount() == g.colcount();
  double big = 0, small = std::numeric_limits<double>::infinity();
  for (int c = 1; c < g.colcount(); ++c)
    for (int r = 1; r < g.rowcount(); ++r) {
      // In a square matrix the diagonal does not count towards the range, so self-ties do not
      // stretch it. The second pass has no such exception.
      if (square && r == c) continue;
      double x = 0;
      if (!g.cellnumber(c, r, x)) continue;
      big = std::max(big, x);
      small = std::min(small, x);
    }
  // small is still infinite when no cell counted. Leaving here, before pushslowstuff, keeps the
  // push and pop paired.
  if (!std::isfinite(small)) return;  // no number to reverse
  g.pushslowstuff();
  for (int c = 1; c < g.colcount(); ++c)
    for (int r = 1; r < g.rowcount(); ++r) {
      double x = 0;
      if (g.cellnumber(c, r, x)) g.setnumber(c, r, big - x + small);
    }
  g.popslowstuff();
}

// rows and cols are the extent to fill and are cut to the grid's own size, so a caller may pass
// more than the grid holds. A cell that does not read as a number gets 0, which replaces text as
// well as blanks.
void ssfillblanks(tgrid& g, int rows, int cols) {
  sys::progressscope progress("Filling", cols);
  g.pushslowstuff();
  for (int c = 1; c <= std::min(cols, g.colcount() - 1); ++c) {
    for (int r = 1; r <= std::min(rows, g.rowcount() - 1); ++r) {
      double x = 0;
      if (!g.cellnumber(c, r, x)) g.setnumber(c, r, 0);
    }
    progress.monitor().step(c);
  }
  g.popslowstuff();
}

// Fills an empty cell from its mirror cell and leaves pairs with both halves filled as they are,
// even where they differ. False means the grid is not square and was not touched.
bool ssfillsymmetric(tgrid& g) {
  if (g.rowcount() != g.colcount()) return false;
  const int n = g.colcount();
  g.pushslowstuff();
  for (int i = 2; i <= n - 1; ++i)
    for (int j = 1; j <= i - 1; ++j) {
      if (g.isempty(i, j)) g.setcell(i, j, g.cell(j, i));
      else if (g.isempty(j, i)) g.setcell(j, i, g.cell(i, j));
    }
  g.popslowstuff();
  return true;
}

// Turns a tab caption into a file name that stays inside the folder it is joined to. Separators,
// colons and null characters are dropped, then pairs of dots, then leading dots: " .Trade: 1999/a"
// becomes "Trade 1999a". The result can be empty, and the caller must then supply a name.
std::string sheetdatasetname(const std::string& caption) {
  std::string s;
  for (char ch : caption)
    if (ch != '/' && ch != '\\' && ch != ':' && ch != '\0') s += ch;
  // The search starts again from the front after each cut, since removing one pair can leave
  // another: "a....b" goes to "a..b" and then to "ab".
  for (std::size_t at; (at = s.find("..")) != std::string::npos;) s.erase(at, 2);
  s = trimblanks(s);
  while (!s.empty() && s.front() == '.') s.erase(0, 1);
  if (s.size() > 64) s.resize(64);
  // Trimmed a second time because removing the leading dots or cutting to 64 can expose a blank at
  // an end.
  return trimblanks(s);
}

// ---- the dialogs ----------------------------------------------------------------

TssSymmetrizeDlg::TssSymmetrizeDlg() : tform("TssSymmetrizeDlg", "Symmetrize") {
  // Symmetrize1Click reads the choices by position: 1 is minimum, 2 average and the rest maximum,
  // and in the second group 0 means that both cells become missing. Reordering these lists means
  // changing that handler too.
  RadioGroup1 = add<tradiogroup>("RadioGroup1", "Method",
                                 std::vector<std::string>{"Maximum (Union)", "Minimum (Intersection)", "Average"}, 0);
  RadioGroup2 = add<tradiogroup>("RadioGroup2", "Missing Values",
                                 std::vector<std::string>{"Both missing", "Choose non-missing"}, 1);
  RadioGroup2->sethint("What to do when either Xij or Xji are missing.");
  OkButton = buttons().add<tbutton>("OkButton", "OK", mrok);
  OkButton->setdefault(true);
  CancelButton = buttons().add<tbutton>("CancelButton", "Cancel", mrcancel);
  CancelButton->setcancel(true);
}

TssDichotomizeDlg::TssDichotomizeDlg() : tform("TssDichotomizeDlg", "Dichotomize") {
  // The order of these captions is the op code that ssdichotomize switches on, from 0 for "Greater
  // than" to 4 for "Less than".
  pOperator = add<tcombobox>("pOperator", tcombostyle::dropdownlist,
                             std::vector<std::string>{"Greater than", "Greater than or equal to", "Equal to",
                                                      "Less than or equal to", "Less than"});
  pOperator->setitemindex(0);
  pCutoff = add<tedit>("pCutoff", "0");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "OK", mrok);
  BitBtn1->setdefault(true);
  pCutoff->boxcaption = "Cutoff value:";
  BitBtn1->onclick = [this] { readrealbox(*this, *pCutoff, cutoff); };  // a refusal keeps the dialog open
}

// ---- the window -------------------------------------------------------------------

TSpreadsheet& spreadsheet() { return keptform<TSpreadsheet>(); }

TSpreadsheet::TSpreadsheet() : tform("TSpreadsheet", "Spreadsheet for Vantor") {
  setsize(900, 600);
  MainMenu1 = add<tmainmenu>("MainMenu1");
  // Adds a menu item and ties it to a handler of this window. A null handler leaves the item
  // without an action, and the item is returned so that a caller can keep or adjust it.
  auto item = [this](tmenuholder* m, const char* name, const char* caption, void (TSpreadsheet::*h)(),
                     const char* shortcut = "") {
    tmenuitem* it = m->additem(name, caption, shortcut);
    if (h) it->onclick = [this, h] { (this->*h)(); };
    return it;
  };
  tmenuitem* file = MainMenu1->additem("File1", "&File");
  item(file, "New1", "&New", &TSpreadsheet::New1Click);
  item(file, "Insertcolumnsfromfile1", "Insert columns from file", &TSpreadsheet::Insertcolumnsfromfile1Click);
  item(file, "Open1", "&Open", &TSpreadsheet::Open1Click, "Ctrl+O");
  item(file, "Save1", "&Save", &TSpreadsheet::Save1Click, "Ctrl+S");
  item(file, "SaveAs1", "Save &As", &TSpreadsheet::SaveAs1Click);
  item(file, "SaveAsmultiplefiles1", "Save As multiple files", &TSpreadsheet::SaveAsmultiplefiles1Click);
  item(file, "Close2", "&Close", &TSpreadsheet::Close2Click);
  file->addseparator();
  item(file, "Print1", "&Print ...", &TSpreadsheet::Print1Click);
  item(file, "Printersetup1", "Printer setup", &TSpreadsheet::Printersetup1Click);
  file->addseparator();
  item(file, "Close1", "&Close", &TSpreadsheet::Close1Click);
  tmenuitem* edit = MainMenu1->additem("Edit1", "&Edit");
  item(edit, "Cut1", "&Cut", &TSpreadsheet::Cut1Click, "Ctrl+X");
  item(edit, "Copy1", "Co&py", &TSpreadsheet::Copy1Click, "Ctrl+C");
  item(edit, "Paste1", "&Paste", &TSpreadsheet::Paste1Click, "Ctrl+V");
  item(edit, "Paste2", "Paste", nullptr, "Shift+Ins")->setvisible(false);
  item(edit, "SelectColumn1", "Select columns", &TSpreadsheet::SelectColumn1Click, "Ctrl+L");
  item(edit, "Selectrow1", "Select rows", &TSpreadsheet::Selectrow1Click, "Ctrl+R");
  item(edit, "Selectall1", "Select all", &TSpreadsheet::Selectall1Click, "Ctrl+A");
  item(edit, "Find1", "&Find", &TSpreadsheet::Find1Click, "Ctrl+F");
  item(edit, "FindandReplace1", "Find and &Replace", &TSpreadsheet::FindandReplace1Click, "Ctrl+H");
  item(edit, "Insert1", "&Insert columns", &TSpreadsheet::Insert1Click);
  item(edit, "Insertrow1", "Insert rows", &TSpreadsheet::Insertrow1Click);
  item(edit, "Insertsheet1", "Insert &sheet", &TSpreadsheet::Insertsheet1Click);
  item(edit, "Deleteselectedcolumns1", "Delete columns", &TSpreadsheet::Deleteselectedcolumns1Click);
  item(edit, "Deleteselectedrows1", "Delete rows", &TSpreadsheet::Deleteselectedrows1Click);
  item(edit, "Deletesheet1", "Delete sheet", &TSpreadsheet::Deletesheet1Click);
  item(edit, "Sort1", "Sort rows", &TSpreadsheet::Sort1Click);
  item(edit, "Renamesheet1", "Rename sheet", &TSpreadsheet::Renamesheet1Click);
  item(edit, "Copysheet1", "Copy sheet", &TSpreadsheet::Copysheet1Click);
  tmenuitem* transform = MainMenu1->additem("Transform1", "&Transform");
  item(transform, "Random1", "&Random", &TSpreadsheet::Random1Click);
  item(transform, "Transpose1", "&Transpose", &TSpreadsheet::Transpose1Click);
  item(transform, "Symmetrize1", "&Symmetrize", &TSpreadsheet::Symmetrize1Click);
  item(transform, "Dichotomize1", "&Dichotomize", &TSpreadsheet::Dichotomize1Click);
  item(transform, "SetDiagona1", "Set Diagonal", &TSpreadsheet::SetDiagona1Click);
  item(transform, "Reverse1", "Reverse", &TSpreadsheet::Reverse1Click);
  tmenuitem* fill = MainMenu1->additem("Fill1", "&Fill");
  item(fill, "Blanksw0s1", "Blanks w/ 0s", &TSpreadsheet::Blanksw0s1Click);
  item(fill, "Missingswithsymmetriccounterparts1", "Missings with symmetric counterparts",
       &TSpreadsheet::Missingswithsymmetriccounterparts1Click);
  tmenuitem* labels = MainMenu1->additem("Labels1", "&Labels");
  item(labels, "Import1", "Import", nullptr);
  item(labels, "Copyrowstocolumns1", "Copy rows to columns", &TSpreadsheet::Copyrowstocolumns1Click);
  item(labels, "Copycolumnstorows1", "Copy columns to rows", &TSpreadsheet::Copycolumnstorows1Click);
  tmenuitem* options = MainMenu1->additem("Options1", "&Options");
  item(options, "Font1", "Fon&t ...", nullptr);
  Spreadsheetcapabilities1 = item(options, "Spreadsheetcapabilities1", "Spreadsheet capabilities",
                                  &TSpreadsheet::Spreadsheetcapabilities1Click);
  SortDescending1 = item(options, "SortDescending1", "Sort Descending", &TSpreadsheet::SortDescending1Click);
  // Set before a sheet can be built, because buildonesheet copies this check mark into each new
  // grid.
  SortDescending1->setchecked(true);
  tmenuitem* help = MainMenu1->additem("Help1", "&Help");
  item(help, "About1", "&About", &TSpreadsheet::About1Click);

  ToolBar1 = add<ttoolbar>("ToolBar1");
  auto button = [this](const char* name, const char* caption, const char* hint, tstockicon icon,
                       void (TSpreadsheet::*h)()) {
    auto* b = ToolBar1->add<ttoolbutton>(name, caption, icon);
    if (hint[0]) b->sethint(hint);
    b->onclick = [this, h] { (this->*h)(); };
    return b;
  };
  SSSpeedNew = button("SSSpeedNew", "New", "Reset SS", tstockicon::file, &TSpreadsheet::New1Click);
  SSSpeedFileOpen = button("SSSpeedFileOpen", "Open", "Open", tstockicon::open, &TSpreadsheet::Open1Click);
  SSSpeedFileSave = button("SSSpeedFileSave", "Save", "Save", tstockicon::save, &TSpreadsheet::Save1Click);
  SSSpeedPrint = button("SSSpeedPrint", "Print", "Print", tstockicon::none, &TSpreadsheet::Print1Click);
  SSSpeedPageSetup =
      button("SSSpeedPageSetup", "Setup", "Page Setup", tstockicon::none, &TSpreadsheet::Printersetup1Click);
  SSSpeedCut = button("SSSpeedCut", "Cut", "Cut", tstockicon::none, &TSpreadsheet::Cut1Click);
  SSSpeedCopy = button("SSSpeedCopy", "Copy", "Copy", tstockicon::none, &TSpreadsheet::Copy1Click);
  SSSpeedPaste = button("SSSpeedPaste", "Paste", "Paste", tstockicon::none, &TSpreadsheet::Paste1Click);
  SSSpeedFill = button("SSSpeedFill", "Fill", "Zero Fill", tstockicon::none, &TSpreadsheet::Blanksw0s1Click);
  IncreaseDecimalsButton =
      button("IncreaseDecimalsButton", "+.0", "", tstockicon::none, &TSpreadsheet::IncreaseDecimalsButtonClick);
  ReduceDecimalsButton =
      button("ReduceDecimalsButton", "-.0", "", tstockicon::none, &TSpreadsheet::ReduceDecimalsButtonClick);
  RenameSheetBtn = button("RenameSheetBtn", "Ren", "", tstockicon::none, &TSpreadsheet::Renamesheet1Click);
  UsedDimsBtn = button("UsedDimsBtn", "", "", tstockicon::grid, &TSpreadsheet::UsedDimsBtnClick);

  auto* body = add<tpanel>("Body", tflow::horizontal);
  PageControl1 = body->add<tpagecontrol>("PageControl1");
  // A placeholder page with the hint as its caption. The first activation runs New1Click, which
  // destroys it along with the other sheets and puts up a blank one.
  auto* design = PageControl1->add<tsheet>("TabSheet1", "Press \"New\" to create blank sheet");
  design->grid->setcolcount(5);
  design->grid->setrowcount(5);
  Panel1 = body->add<tpanel>("Panel1");
  Panel1->setwidth(180);  // the sheets take the rest
  auto* dims = Panel1->add<tgroupbox>("DimensionsGroup", "Dimensions");
  pNumRows = dims->add<tlabelededit>("pNumRows", "Rows:");
  pNumCols = dims->add<tlabelededit>("pNumCols", "Cols:");
  ModeGroup = Panel1->add<tradiogroup>("ModeGroup", "Mode", std::vector<std::string>{"Normal", "Symmetric"}, 0);
  auto* current = Panel1->add<tgroupbox>("CurrentCellGroup", "Current cell:");
  pCurrentRow = current->add<tlabelededit>("pCurrentRow", "Row:");
  pCurrentCol = current->add<tlabelededit>("pCurrentCol", "Col:");
  Panel1->addstretch();
  ProgressBar1 = Panel1->add<tprogressbar>("ProgressBar1");
  StatusBar1 = add<tpanel>("StatusBar1", tflow::horizontal);
  for (int i = 0; i < 3; ++i) {
    statuspanels.push_back(StatusBar1->add<tlabel>("StatusPanel" + std::to_string(i)));
    statuspanels.back()->setwidth(50);
  }
  StatusBar1->addstretch();
  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = "Vantor files|*.##h;*.vtr|Excel files|*.xls;*.xlsx|CSV files|*.csv";
  SaveDialog1 = add<tsavedialog>("SaveDialog1");
  // SaveAs1Click turns the position in this filter into a format and an extension, so the order
  // here must match its exts list.
  SaveDialog1->filter = "VANTOR 4-6 dataset|*.##h|VANTOR 7 dataset|*.vtr|Excel xls|*.xls|Excel xlsx|*.xlsx";

  // Leaving the box and pressing Enter both apply it. The key is set to 0 so that Enter is used up
  // here and is not handled further.
  auto enter = [](tlabelededit* e, void (TSpreadsheet::*h)(), TSpreadsheet* self) {
    e->onexit = [self, h] { (self->*h)(); };
    e->onkeypress = [self, h](char32_t& key) {
      if (key == U'\r') {
        key = 0;
        (self->*h)();
      }
    };
  };
  enter(pNumRows, &TSpreadsheet::pNumRowsExit, this);
  enter(pCurrentRow, &TSpreadsheet::pNumRowsExit, this);
  enter(pNumCols, &TSpreadsheet::pNumColsExit, this);
  enter(pCurrentCol, &TSpreadsheet::pNumColsExit, this);
  pCurrentRow->onchange = [this] { pCurrentRowChange(); };
  pCurrentCol->onchange = [this] { pCurrentColChange(); };
  ModeGroup->onclick = [this] { ModeGroupClick(); };
  PageControl1->onchange = [this] { FormPaint(); };
  onactivate = [this] { FormActivate(); };
  // The window object is kept and shown again later, so closing empties it and sets firsttime,
  // which makes the next activation start with a fresh sheet.
  onclose = [this] {
    destroyallsheets();
    firsttime = true;
  };
}

// Keeps the member, both dialogs and the window title on the same name. The loaders read filename
// alone, so Open1Click sets that first and calls this only once the load has worked.
void TSpreadsheet::setfilename(const std::string& name) {
  filename = name;
  OpenDialog1->filename = name;
  SaveDialog1->filename = name;
  setcaption("Vantor Spreadsheet - " + name);
}

tsheet* TSpreadsheet::sheet(int i) const { return static_cast<tsheet*>(PageControl1->page(i)); }

tsheet* TSpreadsheet::getactivepage() const { return static_cast<tsheet*>(PageControl1->activepage()); }

tgrid* TSpreadsheet::activegrid() const {
  tsheet* s = getactivepage();
  return s ? s->grid : nullptr;
}

// The guard the sheet commands run first: it tells the person when the workspace is empty, and the
// caller then returns. After a true result activegrid and getactivepage are not null.
bool TSpreadsheet::needsheet() {
  if (activegrid()) return true;
  ssheetsay(ssheetnosheet);
  return false;
}

// rows and cols are data sizes, so 30 by 30 makes a grid of 31 by 31, and 0 by 0 leaves just the
// label corner for a loader to fill. The sheet becomes the active page, so code that needs the
// previous one must fetch it beforehand.
tsheet* TSpreadsheet::buildonesheet(int rows, int cols) {
  auto* s = PageControl1->add<tsheet>("Sheet" + std::to_string(++sheetserial_));
  tgrid& g = *s->grid;
  g.pushslowstuff();
  g.setcolcount(cols + 1);
  g.setrowcount(rows + 1);
  g.sortondblclick = true;
  g.sortdescending = SortDescending1->checked();
  // "@" is the text format; it marks the label row and column as text.
  g.setfixedrowformat("@");
  g.setcolformat(0, "@");
  g.popslowstuff();
  // The callbacks are attached after the sizing above, so the set-up does not run them. The lambda
  // holds a reference to the grid it is stored in, which lives as long as the callback does.
  g.oncellchanged = [this, &g](int c, int r) { cellchanged(g, c, r); };
  g.onselectcell = [this](int c, int r) { cellselected(c, r); };
  PageControl1->setactivepage(s);
  return s;
}

// Removes pages from the last to the first. If one cannot be destroyed the loop must stop, since
// the count would no longer fall and the same page would be tried again without end.
void TSpreadsheet::destroyallsheets() {
  while (PageControl1->pagecount() > 0) {
    try {
      destroy(PageControl1->page(PageControl1->pagecount() - 1));
    } catch (const std::exception&) {
      ssheetsay("Workspace cleared");
      return;
    }
  }
}

// Brings the size boxes in line with the active sheet, without the label row and column. Commands
// that change the size or the active sheet call it at their end.
void TSpreadsheet::FormPaint() {
  tgrid* g = activegrid();
  if (!g) return;
  syncing_ = true;
  pNumRows->settext(std::to_string(g->rowcount() - 1));
  pNumCols->settext(std::to_string(g->colcount() - 1));
  syncing_ = false;
}

// A failure here goes on to the event dispatch, which shows it.
void TSpreadsheet::FormActivate() {
  // firsttime is cleared after New1Click, so later activations keep the sheets and only move the
  // cursor to the corner.
  if (firsttime) New1Click();
  firsttime = false;
  if (tgrid* g = activegrid()) g->setcurrent(0, 0);
}

// ---- file commands ------------------------------------------------------------

void TSpreadsheet::New1Click() {
  try {
    filename = "untitled";
    setfilename("untitled");
    presentft = 1;
    destroyallsheets();
    tsheet* s = buildonesheet(30, 30);
    s->setcaption("Matrix " + std::to_string(s->pageindex() + 1));
    FormPaint();
  } catch (const std::exception&) {
    ssheetsay("Welcome to the Spreadsheet Editor");
  }
}

// The extension chooses the loader, and a name without one is taken as a dataset. The loaders read
// the member filename, so it is set before the call and put back when the load fails; dialogs and
// title follow only on success.
void TSpreadsheet::Open1Click() {
  if (!OpenDialog1->execute()) return;
  const std::string chosen = OpenDialog1->filename;
  const std::string ext = ssheetext(chosen);
  if (ext == ".xls" || ext == ".xlsx") {
    std::string was = filename;
    filename = chosen;
    if (!openfromexcel2()) {
      filename = was;
      return;
    }
    setfilename(chosen);
  } else if (ext == ".csv") {
    std::string was = filename;
    filename = chosen;
    if (!openfromcsv()) {
      filename = was;
      return;
    }
    setfilename(chosen);
  } else if (ext.empty() || ext == ".##h" || ext == ".##d" || ext == ".vtr") {
    // The dataset's sheets are made beside the workspace's; the old ones go
    // only once every matrix is in, so a failed load keeps them and their edits.
    std::string was = filename;
    // New sheets are added behind the old ones, so this count marks the border between them. After
    // a failure the sheets from this position on are destroyed and the former active page is
    // brought back.
    const int old = sheetcount();
    tsheet* active = getactivepage();
    filename = chosen;
    if (!openfromvantor(ext == ".vtr" ? 2 : 1)) {
      while (sheetcount() > old) destroy(sheet(sheetcount() - 1));
      if (active) PageControl1->setactivepage(active);
      filename = was;
      return;
    }
    // Each removal shifts the rest down, so the old sheets are found at position 0 in turn. With 2
    // old and 3 new sheets, two removals leave the 3 new ones.
    for (int k = 0; k < old; ++k) destroy(sheet(0));
    setfilename(chosen);
  } else {
    showerror("The spreadsheet cannot open " + chosen +
              ": it opens datasets (.##h, .##d, .vtr), Excel workbooks (.xls, .xlsx) and .csv files. "
              "The workspace is unchanged.");
    return;
  }
  if (sheetcount() > 0) {
    ProgressBar1->setposition(0);
    PageControl1->setactivepageindex(0);
    for (int i = 0; i < sheetcount(); ++i) sheet(i)->grid->autosizecol(0);
    activegrid()->setcurrent(0, 0);
  }
  FormPaint();
}

// Adds one sheet per matrix behind those already open. On failure it closes the dataset but leaves
// the sheets it has made, so the caller has to remove them. ft is the format that a later Save
// will use, and it is recorded only once the last matrix is in.
bool TSpreadsheet::openfromvantor(int ft) {
  tsmatds x;
  if (!x.loadhdr(filename)) {
    x.ds.closeall();
    return false;
  }
  const std::int32_t nm = x.nm;
  sys::progressscope progress("Loading " + filename, static_cast<std::int64_t>(nm) * x.nc);
  const bool rowlabels = x.rdvn.hasval(0), collabels = x.cdvn.hasval(0);
  for (std::int32_t k = 1; k <= nm; ++k) {
    std::string label = x.mdvn.hasval(0) ? x.mdvn.labelget(k) : std::string();
    // The matrix is read before its sheet is built, so a failed read adds no empty sheet.
    if (!x.loaddat()) {
      x.ds.closeall();
      return false;
    }
    tsheet* s = buildonesheet(x.nr, x.nc);
    s->setcaption(label.empty() ? std::to_string(k) : label);
    tgrid& g = *s->grid;
    ProgressBar1->setrange(0, std::max(1, x.nc));
    g.pushslowstuff();
    for (std::int32_t i = 1; i <= x.nr; ++i) g.setcell(0, i, rowlabels ? x.rdvn.labelget(i) : std::to_string(i));
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      g.setcell(j, 0, collabels ? x.cdvn.labelget(j) : std::to_string(j));
      for (std::int32_t i = 1; i <= x.nr; ++i) {
        const extended v = x.fget(i, j);
        // Missing values are not written, so they show as empty cells, and an empty cell is saved
        // as missing again.
        if (v < 1e37L) g.setnumber(j, i, grid::fromsingle(static_cast<float>(v)));
      }
      if (j % 10 == 0) ProgressBar1->setposition(ProgressBar1->position() + 10);
      progress.monitor().step(static_cast<std::int64_t>(k - 1) * x.nc + j);
    }
    g.popslowstuff();
    ProgressBar1->setposition(0);
  }
  x.ds.closeall();
  presentft = ft;
  return true;
}

// The whole workbook is read before the old sheets are destroyed, so an unreadable file leaves the
// workspace alone. Each worksheet becomes one sheet.
bool TSpreadsheet::openfromexcel2() {
  excel::tworkbook book;
  try {
    book = excel::readworkbook(filename);
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    return false;
  }
  destroyallsheets();
  for (const excel::tsheet& ws : book.sheets) {
    tsheet* s = buildonesheet(0, 0);
    s->setcaption(ws.name);
    try {
      s->grid->pushslowstuff();
      s->grid->loadfromworksheet(ws);
      s->grid->popslowstuff();
    } catch (const grid::egridread&) {
      // The throw skipped the pop above, so it is made up here; otherwise the grid would stay in
      // its bulk-change state. The person is told, and the loop goes on with the next worksheet.
      s->grid->popslowstuff();
      ssheetsay("Excel sheet contains #Null! values. Change these to something else and try again.");
    }
    s->grid->setrow(0);
  }
  return true;
}

// As with Excel, the rows are read in full before the old sheets go. The result is a single sheet,
// built empty and then filled by loadcsvrows.
bool TSpreadsheet::openfromcsv() {
  std::vector<std::vector<std::string>> rows;
  try {
    rows = grid::readcsvfile(filename);
  } catch (const grid::egridread& e) {
    showerror(e.what());
    return false;
  }
  destroyallsheets();
  tsheet* s = buildonesheet(0, 0);
  s->grid->loadcsvrows(rows);
  ssheetsay("File " + filename + " imported successfully.");
  return true;
}

// Saves straight away only with a real name and a dataset format. An Excel export sets presentft
// to 0, so the next Save asks for a file again.
void TSpreadsheet::Save1Click() {
  if (filename != "untitled" && (presentft == 1 || presentft == 2)) savetovantor(presentft);
  else SaveAs1Click();
}

void TSpreadsheet::SaveAs1Click() {
  if (!needsheet()) return;
  SaveDialog1->initialdir = sys::currentfolder();
  if (!SaveDialog1->execute()) return;  // a cancelled dialog saves nothing
  static const char* const exts[] = {".##h", ".vtr", ".xls", ".xlsx"};
  // The filter counts from 1, and clamping keeps the index into exts within its four entries. The
  // filter decides the format; its extension is added only when the name typed has none.
  const int filter = std::clamp(SaveDialog1->filterindex, 1, 4);
  std::string name = SaveDialog1->filename;
  if (ssheetext(name).empty()) name += exts[filter - 1];
  // Must come before the save, since savetovantor takes the name from filename and savetoexcel
  // from the dialog, and this call sets both.
  setfilename(name);
  switch (filter) {
    case 1:
    case 2:
      if (savetovantor(filter)) presentft = filter;
      break;
    default:
      if (savetoexcel(exts[filter - 1])) {
        presentft = 0;
        if (filter == 3)
          ssheetsay("Data exported successfully. The workbook was written in the .xlsx format as " +
                    stripext(filename) + ".xlsx.");
        else ssheetsay("Data exported successfully.");
      }
      break;
  }
}

// Cells of other sheets beyond the size being saved are lost; the person
// decides.
bool TSpreadsheet::othersheetsfit(int rows, int cols) {
  tgrid* active = activegrid();
  for (int k = 0; k < sheetcount(); ++k) {
    tgrid& g = *sheet(k)->grid;
    if (&g == active) continue;
    int nr = 0, nc = 0;
    g.getuseddimensions(nr, nc);
    if (nr > rows || nc > cols) {
      // The first sheet that is too large raises the question, and the answer stands for the
      // sheets after it too. With 10 active rows, another sheet used down to row 12 brings it up.
      return askyesno("Sheet " + sheet(k)->caption() + " holds cells outside the " + std::to_string(rows) +
                      " rows and " + std::to_string(cols) +
                      " columns of the active sheet, which will not be saved. Save anyway?");
    }
  }
  return true;
}

// Writes the given sheets as the matrices of one dataset, with one size and with row and column
// labels from the grid passed as labels. Row or column labels are stored only if at least one is
// filled; matrix labels are always stored, with the tab's position standing in for an empty
// caption.
bool TSpreadsheet::saveonedataset(const std::string& name, int ft, const std::vector<tsheet*>& sheets, int rows,
                                  int cols, tgrid& labels) {
  tsmatds x;
  if (!x.allocsize(rows, cols)) return false;
  x.nm = static_cast<std::int32_t>(sheets.size());
  bool anyrow = false, anycol = false;
  for (int i = 1; i <= rows; ++i) anyrow = anyrow || !labels.celltext(0, i).empty();
  for (int j = 1; j <= cols; ++j) anycol = anycol || !labels.celltext(j, 0).empty();
  if (anyrow) {
    x.alloclabels(2);
    for (int i = 1; i <= rows; ++i) x.rdvn.setvalue(i, labels.celltext(0, i));
  }
  if (anycol) {
    x.alloclabels(1);
    for (int j = 1; j <= cols; ++j) x.cdvn.setvalue(j, labels.celltext(j, 0));
  }
  x.alloclabels(3);
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    std::string cap = sheets[k]->caption();
    x.mdvn.setvalue(static_cast<std::int32_t>(k + 1), cap.empty() ? std::to_string(sheets[k]->pageindex() + 1) : cap);
  }
  sys::progressscope progress("Saving " + name, static_cast<std::int64_t>(sheets.size()) * rows);
  bool ok = true;
  // The one matrix x is refilled for each sheet, so it must be written out before the next call.
  // Grid cells are addressed by column then row and x by row then column, hence the swapped
  // indexes.
  auto fillfrom = [&](const tgrid& g, std::size_t k) {
    for (int i = 1; i <= rows; ++i) {
      for (int j = 1; j <= cols; ++j) x.fput(i, j, ssheetvalue(g, j, i));
      progress.monitor().step(static_cast<std::int64_t>(k) * rows + i);
    }
  };
  // The two formats are written in opposite order. Format 2 writes the header first and then the
  // matrices; the other writes the matrices first and the header only after each of them has
  // succeeded. A failure stops the loop either way.
  if (ft == 2) {
    x.ds.filetype = 'U';
    ok = x.savehdr(name);
    for (std::size_t k = 0; ok && k < sheets.size(); ++k) {
      fillfrom(*sheets[k]->grid, k);
      ok = x.ds.savemat(x, 0);
    }
  } else {
    x.ds.filetype = 'P';
    for (std::size_t k = 0; ok && k < sheets.size(); ++k) {
      fillfrom(*sheets[k]->grid, k);
      ok = x.savedat(name, 0);
    }
    ok = ok && x.savehdr(name);
  }
  // Runs after a failed write too, so the files are not left open, and a failed close counts as a
  // failed save.
  const bool kept = x.ds.closeall();
  return ok && kept;
}

// Saves the used part of the active sheet, not the full grid, so blank rows and columns beyond the
// data are left out. That size is applied to the other sheets, which is why othersheetsfit asks
// first. Format 1 is passed the name without its extension.
bool TSpreadsheet::savetovantor(int ft) {
  if (!needsheet()) return false;
  tgrid& active = *activegrid();
  int rows = 0, cols = 0;
  active.getuseddimensions(rows, cols);
  if (!othersheetsfit(rows, cols)) return false;
  std::vector<tsheet*> all;
  for (int k = 0; k < sheetcount(); ++k) all.push_back(sheet(k));
  std::string name = filename;
  if (ft == 1) name = stripext(name);
  return saveonedataset(name, ft, all, rows, cols, active);
}

// Exports the active sheet alone, over its full grid size. The loops start at 0, so the labels
// become the first row and column of the worksheet.
bool TSpreadsheet::savetoexcel(const std::string& extension) {
  (void)extension;  // every workbook is written as ".xlsx"
  if (!needsheet()) return false;
  tgrid& g = *activegrid();
  excel::twritesheet ws;
  ws.name = getactivepage()->caption();
  g.pushslowstuff();
  ws.rows.resize(static_cast<std::size_t>(g.rowcount()));
  for (int r = 0; r < g.rowcount(); ++r) {
    auto& row = ws.rows[static_cast<std::size_t>(r)];
    row.resize(static_cast<std::size_t>(g.colcount()));
    for (int c = 0; c < g.colcount(); ++c) {
      // A cell that is neither number nor text keeps the default kind of the worksheet cell, which
      // holds its place so that later cells stay in their columns.
      tcellvalue v = g.cell(c, r);
      if (v.kind == grid::cellkind::number) {
        row[static_cast<std::size_t>(c)].kind = excel::cellkind::number;
        row[static_cast<std::size_t>(c)].number = v.number;
      } else if (v.kind == grid::cellkind::text) {
        row[static_cast<std::size_t>(c)].kind = excel::cellkind::text;
        row[static_cast<std::size_t>(c)].text = v.text;
      }
    }
  }
  g.popslowstuff();
  try {
    excel::writexlsx(stripext(SaveDialog1->filename) + ".xlsx", {ws});
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    return false;
  }
  return true;
}

// Each sheet becomes its own dataset in format 1, with its own used size and labels. A caption
// that yields no usable name is replaced by the sheet's number, and the closing message counts
// only the saves that worked.
void TSpreadsheet::SaveAsmultiplefiles1Click() {
  if (!needsheet()) return;
  int saved = 0;
  for (int k = 0; k < sheetcount(); ++k) {
    tsheet* s = sheet(k);
    std::string name = sheetdatasetname(s->caption());
    if (name.empty()) name = std::to_string(k + 1);
    int rows = 0, cols = 0;
    s->grid->getuseddimensions(rows, cols);
    if (saveonedataset(sys::currentfolder() + "/" + name, 1, {s}, rows, cols, *s->grid)) ++saved;
  }
  ssheetsay(std::to_string(saved) + " datasets saved to disk.");
}

void TSpreadsheet::Insertcolumnsfromfile1Click() {
  if (!needsheet()) return;
  if (!OpenDialog1->execute()) return;
  tsmatds x;
  const std::string name = OpenDialog1->filename;
  if (!x.load(name)) {
    x.ds.closeall();
    return;
  }
  x.ds.closeall();
  tgrid& g = *activegrid();
  g.pushslowstuff();
  // The old column count is the index of the first new column, as column 0 holds labels: with 5
  // data columns the count is 6 and the new ones start at 6.
  const int first = g.colcount();
  g.setcolcount(first + x.nc);
  const bool collabels = x.cdvn.hasval(0);
  for (std::int32_t j = 1; j <= x.nc; ++j) {
    g.setcell(first + j - 1, 0, collabels ? x.cdvn.labelget(j) : barename(name) + std::to_string(j));
    // The sheet keeps its number of rows, so rows of the file beyond it are left out, and a
    // shorter file leaves the lower cells of the new columns empty.
    for (std::int32_t i = 1; i <= std::min<std::int32_t>(x.nr, g.rowcount() - 1); ++i) {
      const extended v = x.fget(i, j);
      g.setnumber(first + j - 1, i, v < 1e37L ? grid::fromsingle(static_cast<float>(v)) : ssheetmissing);
    }
  }
  g.popslowstuff();
  FormPaint();
}

void TSpreadsheet::Close2Click() { destroyallsheets(); }

void TSpreadsheet::Print1Click() {
  if (!needsheet()) return;
  printer().orientation = polandscape;
  try {
    activegrid()->print(getactivepage()->caption());
  } catch (const eprintcancelled&) {
    // the person chose not to print
  } catch (const eprinter& e) {
    showerror(e.what());
  }
}

void TSpreadsheet::Printersetup1Click() { printersetup(); }

void TSpreadsheet::Close1Click() { close(); }

void TSpreadsheet::About1Click() {
  ssheetsay("Vantor Spreadsheet Editor, version " + sys::programversiontext() +
            "\nGrid: a table of variant cells over Qt model/view.");
}

// ---- editing ---------------------------------------------------------------------

void TSpreadsheet::Cut1Click() {
  if (needsheet()) activegrid()->cuttoclipboard();
}

void TSpreadsheet::Copy1Click() {
  if (needsheet()) activegrid()->copytoclipboard();
}

void TSpreadsheet::Paste1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  // The label row and column are marked as text before the paste, so that the formats are in place
  // when the clipboard cells arrive.
  g.setfixedrowformat("@");
  g.setcolformat(0, "@");
  g.pastefromclipboard();
  FormPaint();
}

void TSpreadsheet::SelectColumn1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  grid::tgridrect s = g.selection();
  g.setselection({s.left, 0, s.right, g.rowcount() - 1});
}

void TSpreadsheet::Selectrow1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  grid::tgridrect s = g.selection();
  g.setselection({0, s.top, g.colcount() - 1, s.bottom});
}

void TSpreadsheet::Selectall1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  g.setselection({0, 0, g.colcount() - 1, g.rowcount() - 1});
}

void TSpreadsheet::Find1Click() {
  if (!needsheet()) return;
  grid::tfinddialog d(false);
  // The callbacks hold a reference to the local dialog, which is valid because they are used while
  // execute runs. The grid is looked up at each search, so a change of active sheet is followed.
  d.onfind = [this, &d] {
    if (tgrid* g = activegrid()) {
      // Lets the search select a hit in the fixed label columns.
      g->addoptions(grid::pgoSelectFixedCols);
      if (!g->find(d.findtext(), d.findoptions())) ssheetsay("Cannot find \"" + d.findtext() + "\".");
    }
  };
  d.execute();
}

void TSpreadsheet::FindandReplace1Click() {
  if (!needsheet()) return;
  grid::tfinddialog d(true);
  d.onfind = [this, &d] {
    if (tgrid* g = activegrid())
      if (!g->find(d.findtext(), d.findoptions())) ssheetsay("Cannot find \"" + d.findtext() + "\".");
  };
  d.onreplace = [this, &d](unsigned opts) {
    if (tgrid* g = activegrid()) {
      // The option is taken off for the replacement and put back afterwards, so that the next
      // search can again select label columns.
      g->removeoptions(grid::pgoSelectFixedCols);
      g->findreplace(d.findtext(), d.replacetext(), opts);
      g->addoptions(grid::pgoSelectFixedCols);
    }
  };
  d.execute();
}

// Inserts as many columns as are selected, in each sheet at the same place, so the matrices of a
// dataset keep matching columns. A selection of columns 2 to 4 inserts three.
void TSpreadsheet::Insert1Click() {
  if (!needsheet()) return;
  grid::tgridrect s = activegrid()->selection();
  for (int k = 0; k < sheetcount(); ++k) sheet(k)->grid->insertcols(s.left, s.right - s.left + 1);
  FormPaint();
}

void TSpreadsheet::Insertrow1Click() {
  if (!needsheet()) return;
  grid::tgridrect s = activegrid()->selection();
  for (int k = 0; k < sheetcount(); ++k) sheet(k)->grid->insertrows(s.top, s.bottom - s.top + 1);
  FormPaint();
}

void TSpreadsheet::Deleteselectedcolumns1Click() {
  if (!needsheet()) return;
  grid::tgridrect s = activegrid()->selection();
  for (int k = 0; k < sheetcount(); ++k) {
    tgrid& g = *sheet(k)->grid;
    g.pushslowstuff();
    // Goes from right to left because a deletion shifts the columns after it. For a selection of 2
    // to 4 it removes 4, 3 and 2; in rising order the second step would hit the former column 4.
    for (int c = s.right; c >= s.left; --c) g.deletecol(c);
    g.popslowstuff();
  }
  FormPaint();
}

void TSpreadsheet::Deleteselectedrows1Click() {
  if (!needsheet()) return;
  grid::tgridrect s = activegrid()->selection();
  for (int k = 0; k < sheetcount(); ++k) {
    tgrid& g = *sheet(k)->grid;
    g.pushslowstuff();
    // Runs from the bottom up for the same reason as with columns: the rows still to be deleted
    // keep their numbers.
    for (int r = s.bottom; r >= s.top; --r) g.deleterow(r);
    g.popslowstuff();
  }
  FormPaint();
}

// Takes the size of the new sheet from the Rows and Cols boxes and works without an open sheet.
// The sheet is made before its name is asked for, so cancelling the name still leaves the sheet.
void TSpreadsheet::Insertsheet1Click() {
  std::int32_t rows = 0, cols = 0;
  // A sheet holds what a dataset holds: up to 32767 rows and columns.
  if (!readwholebox(*pNumRows, rows, 0, maxdssize) || !readwholebox(*pNumCols, cols, 0, maxdssize)) return;
  tsheet* s = buildonesheet(rows, cols);
  std::string name;
  if (inputquery("Create Sheet", "Name of new sheet", name)) s->setcaption(name);
  FormPaint();
}

void TSpreadsheet::Deletesheet1Click() {
  if (!needsheet()) return;
  if (!askyesno("Delete active sheet?")) return;
  try {
    destroy(getactivepage());
  } catch (const std::exception&) {
    ssheetsay("Unable to delete");
  }
  FormPaint();
}

void TSpreadsheet::Sort1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  // Sorts by the column that holds the cursor. The direction comes from the grid's sortdescending,
  // which the Options menu sets.
  g.sortcolumn = g.col();
  g.sortrows();
}

void TSpreadsheet::rename(const std::string& caption, const std::string& prompt) {
  if (!needsheet()) return;
  std::string name = getactivepage()->caption();
  if (inputquery(caption, prompt, name)) getactivepage()->setcaption(name);
}

void TSpreadsheet::Renamesheet1Click() { rename("Rename Sheet", "New Name:"); }

void TSpreadsheet::TabSheetMouseDown(int button) {
  if (button == 2) rename("Rename Sheet", "Name of sheet");
}

void TSpreadsheet::Copysheet1Click() {
  if (!needsheet()) return;
  // Must be fetched before buildonesheet, which makes the copy the active page.
  tsheet* from = getactivepage();
  tgrid& a = *from->grid;
  tsheet* s = buildonesheet(a.rowcount(), a.colcount());
  tgrid& b = *s->grid;
  b.pushslowstuff();
  for (int c = 0; c < a.colcount(); ++c) {
    b.setcolformat(c, a.colformat(c));
    for (int r = 0; r < a.rowcount(); ++r)
      if (!a.isempty(c, r)) b.setcell(c, r, a.cell(c, r));
  }
  b.popslowstuff();
  std::string name = from->caption() + "-b";
  // Cancelling keeps the copy but gives it an empty caption; on saving, such a sheet is labelled
  // by its position.
  s->setcaption(inputquery("Copy Sheet", "Name of new sheet", name) ? name : std::string());
  FormPaint();
}

// ---- transformations -----------------------------------------------------------

void TSpreadsheet::Random1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  // Seeded from the clock, so runs give different numbers. The values lie from 0 up to but not
  // including 1 and fill each data cell, the diagonal included.
  std::mt19937 gen(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_real_distribution<double> u(0.0, 1.0);
  g.pushslowstuff();
  for (int c = 1; c < g.colcount(); ++c)
    for (int r = 1; r < g.rowcount(); ++r) g.setnumber(c, r, u(gen));
  g.popslowstuff();
}

void TSpreadsheet::Transpose1Click() {
  if (!needsheet()) return;
  sstranspose(*activegrid());
  FormPaint();
}

void TSpreadsheet::Symmetrize1Click() {
  if (!needsheet()) return;
  TssSymmetrizeDlg d;
  if (d.showmodal() != mrok) return;
  const int m = d.RadioGroup1->itemindex();
  const ssmethod method = m == 1 ? ssmethod::minimum : m == 2 ? ssmethod::average : ssmethod::maximum;
  if (!sssymmetrize(*activegrid(), method, d.RadioGroup2->itemindex() != 0))
    ssheetsay("Matrix must be square to symmetrize.");
}

void TSpreadsheet::Dichotomize1Click() {
  if (!needsheet()) return;
  TssDichotomizeDlg d;
  if (d.showmodal() != mrok) return;
  // A list with nothing selected reports a negative index, which becomes 0, "greater than"; passed
  // on as it is it would land in the default case, "less than".
  ssdichotomize(*activegrid(), std::max(0, d.pOperator->itemindex()), d.cutoff);
}

void TSpreadsheet::SetDiagona1Click() {
  if (!needsheet()) return;
  std::string answer = inputbox("", "Set main diagonal to:", "");
  // Cancelled (or left empty) it changes nothing; a text that is no number
  // is refused by name rather than ignored.
  if (trimblanks(answer).empty()) return;
  extended v = 0;
  if (strtorealrange("Set main diagonal to:", answer, v, -DBL_MAX, DBL_MAX, true, 0) != 0) return;
  const double x = static_cast<double>(v);
  tgrid& g = *activegrid();
  g.pushslowstuff();
  // The matrix need not be square. With 4 data rows and 6 data columns the counts are 5 and 7, so
  // a runs from 1 to 4.
  for (int a = 1; a <= std::min(g.rowcount(), g.colcount()) - 1; ++a) g.setnumber(a, a, x);
  g.popslowstuff();
}

void TSpreadsheet::Reverse1Click() {
  if (needsheet()) ssreverse(*activegrid());
}

void TSpreadsheet::Blanksw0s1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  int nr = 0, nc = 0;
  g.getuseddimensions(nr, nc);
  ProgressBar1->setrange(0, std::max(1, g.colcount()));
  // Fills as far as the data reach, or as far as the cursor if that is further. With data in 10
  // rows and 10 columns and the cursor at row 15, column 3, the zeros cover 15 rows and 10
  // columns.
  ssfillblanks(g, std::max(nr, g.row()), std::max(nc, g.col()));
  ProgressBar1->setposition(0);
}

void TSpreadsheet::Missingswithsymmetriccounterparts1Click() {
  if (!needsheet()) return;
  if (!ssfillsymmetric(*activegrid())) ssheetsay("ucommon.error: Matrix is not square.");
}

void TSpreadsheet::Copyrowstocolumns1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  g.pushslowstuff();
  // Copies as many labels as both sides can hold; on a sheet with more columns than rows, the
  // remaining column labels stay as they were.
  for (int a = 1; a <= std::min(g.rowcount(), g.colcount()) - 1; ++a) g.setcell(a, 0, g.cell(0, a));
  g.popslowstuff();
}

void TSpreadsheet::Copycolumnstorows1Click() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  g.pushslowstuff();
  for (int a = 1; a <= std::min(g.rowcount(), g.colcount()) - 1; ++a) g.setcell(0, a, g.cell(a, 0));
  g.popslowstuff();
}

void TSpreadsheet::Spreadsheetcapabilities1Click() {
  Spreadsheetcapabilities1->setchecked(!Spreadsheetcapabilities1->checked());
}

void TSpreadsheet::SortDescending1Click() {
  SortDescending1->setchecked(!SortDescending1->checked());
  // Open sheets hold their own copy of the direction, so the change is passed to each. It does not
  // sort again; the next sort uses it.
  for (int k = 0; k < sheetcount(); ++k) sheet(k)->grid->sortdescending = SortDescending1->checked();
}

// ---- toolbar and boxes -----------------------------------------------------------

void TSpreadsheet::applyformat(const std::string& fmt) {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  ProgressBar1->setrange(0, std::max(1, g.colcount() - 1));
  g.setformat(fmt);
  ProgressBar1->setposition(0);
}

// decimals belongs to the window and not to a sheet, so after a change of sheet the count goes on
// from the last value used. The format is applied to the active sheet.
void TSpreadsheet::IncreaseDecimalsButtonClick() {
  if (!needsheet()) return;
  ++decimals;
  applyformat(grid::decimalsformat(decimals));
}

void TSpreadsheet::ReduceDecimalsButtonClick() {
  if (!needsheet()) return;
  --decimals;
  if (decimals <= 0) decimals = 0;
  applyformat(grid::decimalsformat(decimals));
}

// Cuts the active grid down to its used part plus the label row and column, then shows the new
// data size in the boxes. FormPaint is not needed because the boxes are set here.
void TSpreadsheet::UsedDimsBtnClick() {
  if (!needsheet()) return;
  tgrid& g = *activegrid();
  int nr = 0, nc = 0;
  g.getuseddimensions(nr, nc);
  g.setrowcount(nr + 1);
  g.setcolcount(nc + 1);
  syncing_ = true;
  pNumRows->settext(std::to_string(nr));
  pNumCols->settext(std::to_string(nc));
  syncing_ = false;
}

// Also runs when the current-row box is left; the row count is then applied again from pNumRows.
// The count typed is of data rows, so 30 gives a grid of 31, and an entry that is refused leaves
// the grid alone.
void TSpreadsheet::pNumRowsExit() {
  tgrid* g = activegrid();
  if (!g) return;
  std::int32_t n = 0;
  if (readwholebox(*pNumRows, n, 0, maxdssize)) g->setrowcount(n + 1);
}

void TSpreadsheet::pNumColsExit() {
  tgrid* g = activegrid();
  if (!g) return;
  std::int32_t n = 0;
  if (readwholebox(*pNumCols, n, 0, maxdssize)) g->setcolcount(n + 1);
}

// Runs while the person types, so unfinished or unusable text is passed over without a message:
// typing 12 moves to row 1 and then to row 12. Row 0, the label row, is allowed. syncing_ keeps it
// from reacting to text that cellselected puts in.
void TSpreadsheet::pCurrentRowChange() {
  tgrid* g = activegrid();
  if (!g || syncing_) return;
  std::int32_t n = strtointdef(pCurrentRow->text(), -1);
  if (convstatus == 0 && n >= 0 && n < g->rowcount()) g->setrow(n);
}

void TSpreadsheet::pCurrentColChange() {
  tgrid* g = activegrid();
  if (!g || syncing_) return;
  std::int32_t n = strtointdef(pCurrentCol->text(), -1);
  if (convstatus == 0 && n >= 0 && n < g->colcount()) g->setcol(n);
}

// The two boxes are set one after the other. Without syncing_ the first would already move the
// grid's cursor through its change handler while the second still showed the old column.
void TSpreadsheet::cellselected(int col, int row) {
  syncing_ = true;
  pCurrentRow->settext(std::to_string(row));
  pCurrentCol->settext(std::to_string(col));
  syncing_ = false;
}

// Symmetric entry: the mirrored cell takes the value (a "=..." text stays a
// text: the grid has no formulas).
void TSpreadsheet::cellchanged(tgrid& g, int col, int row) {
  // Item 1 is "Symmetric". An entry at column 5, row 2 is copied to column 2, row 5, provided the
  // grid has that cell. Labels are mirrored too: one typed for row 3 also becomes the label of
  // column 3.
  if (ModeGroup->itemindex() != 1) return;
  if (row < g.colcount() && col < g.rowcount()) g.setcell(row, col, g.cell(col, row));
}

// Nothing to do on the click, because cellchanged looks up the mode at each entry. Switching to
// symmetric therefore leaves the cells already filled as they are.
void TSpreadsheet::ModeGroupClick() {}

}  // namespace vt
