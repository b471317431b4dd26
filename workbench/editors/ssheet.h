#pragma once
// The matrix spreadsheet editor: a workspace of sheets, one matrix each
// (row 0 the column labels, column 0 the row labels, data cell (j, i) the
// matrix cell (i, j)), opened from and saved to datasets, workbooks and
// CSV files, with its editing, filling and transforming commands. Made
// once and shown without blocking.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/grid/sheetgrid.h"

namespace vt {

class tsmat;

// Grid cells from a matrix: the labels in row 0 and column 0, cell (j, i)
// the value x[i, j]; counts one more than the matrix's. Missing values
// (1E37 and above) stay empty when skipmissing.
void CopyFromTsmat(grid::tgrid& g, const tsmat& x, bool skipmissing = false);

class TssSymmetrizeDlg : public forms::tform {
 public:
  TssSymmetrizeDlg();
  forms::tradiogroup* RadioGroup1;  // "Method"
  forms::tradiogroup* RadioGroup2;  // "Missing Values"
  forms::tbutton* OkButton;
  forms::tbutton* CancelButton;
};

class TssDichotomizeDlg : public forms::tform {
 public:
  TssDichotomizeDlg();
  forms::tcombobox* pOperator;
  forms::tedit* pCutoff;
  forms::tbutton* BitBtn1;
  long double cutoff = 0;  // read by OK
};

// The transformations of a sheet, apart from the window.
enum class ssmethod { maximum, minimum, average };
// False when the grid is not square (nothing changes).
bool sssymmetrize(grid::tgrid& g, ssmethod method, bool choosenonmissing);
// op 0 >, 1 >=, 2 =, 3 <=, 4 <; an empty cell compares as 0.
void ssdichotomize(grid::tgrid& g, int op, long double cutoff);
void sstranspose(grid::tgrid& g);
void ssreverse(grid::tgrid& g);
// Empty cells and texts that are not numbers become 0 up to (cols, rows).
void ssfillblanks(grid::tgrid& g, int rows, int cols);
bool ssfillsymmetric(grid::tgrid& g);  // false when not square

class TSpreadsheet : public forms::tform {
 public:
  TSpreadsheet();

  std::string filename = "untitled";
  int presentft = 1;
  bool firsttime = true;
  int decimals = 0;

  forms::tmainmenu* MainMenu1;
  forms::ttoolbar* ToolBar1;
  forms::ttoolbutton *SSSpeedNew, *SSSpeedFileOpen, *SSSpeedFileSave, *SSSpeedPrint, *SSSpeedPageSetup;
  forms::ttoolbutton *SSSpeedCut, *SSSpeedCopy, *SSSpeedPaste, *SSSpeedFill;
  forms::ttoolbutton *IncreaseDecimalsButton, *ReduceDecimalsButton, *RenameSheetBtn, *UsedDimsBtn;
  forms::tpanel* StatusBar1;
  std::vector<forms::tlabel*> statuspanels;
  forms::tpanel* Panel1;
  forms::tprogressbar* ProgressBar1;
  forms::tlabelededit *pNumRows, *pNumCols, *pCurrentRow, *pCurrentCol;
  forms::tradiogroup* ModeGroup;
  forms::tpagecontrol* PageControl1;
  forms::topendialog* OpenDialog1;
  forms::tsavedialog* SaveDialog1;
  forms::tmenuitem* Spreadsheetcapabilities1;
  forms::tmenuitem* SortDescending1;

  void setfilename(const std::string& name);
  grid::tsheet* buildonesheet(int rows, int cols);
  int sheetcount() const { return PageControl1->pagecount(); }
  grid::tsheet* sheet(int i) const;  // from 0
  grid::tsheet* getactivepage() const;
  grid::tgrid* activegrid() const;
  void destroyallsheets();
  // False when the header or a matrix cannot be read (the reader said why);
  // the sheets made so far stay for the caller to remove.
  bool openfromvantor(int ft);
  bool openfromexcel2();  // false after the box saying why
  bool openfromcsv();
  bool savetovantor(int ft);
  bool savetoexcel(const std::string& extension);
  void FormActivate();
  void FormPaint();  // the boxes from the active grid

  // File menu and toolbar.
  void New1Click();
  void Insertcolumnsfromfile1Click();
  void Open1Click();
  void Save1Click();
  void SaveAs1Click();
  void SaveAsmultiplefiles1Click();
  void Close2Click();
  void Print1Click();
  void Printersetup1Click();
  void Close1Click();
  void About1Click();
  // Edit.
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void SelectColumn1Click();
  void Selectrow1Click();
  void Selectall1Click();
  void Find1Click();
  void FindandReplace1Click();
  void Insert1Click();
  void Insertrow1Click();
  void Insertsheet1Click();
  void Deleteselectedcolumns1Click();
  void Deleteselectedrows1Click();
  void Deletesheet1Click();
  void Sort1Click();
  void Renamesheet1Click();
  void Copysheet1Click();
  void TabSheetMouseDown(int button);
  // Transform, Fill, Labels, Options.
  void Random1Click();
  void Transpose1Click();
  void Symmetrize1Click();
  void Dichotomize1Click();
  void SetDiagona1Click();
  void Reverse1Click();
  void Blanksw0s1Click();
  void Missingswithsymmetriccounterparts1Click();
  void Copyrowstocolumns1Click();
  void Copycolumnstorows1Click();
  void Spreadsheetcapabilities1Click();
  void SortDescending1Click();
  // Toolbar and boxes.
  void IncreaseDecimalsButtonClick();
  void ReduceDecimalsButtonClick();
  void UsedDimsBtnClick();
  void pNumRowsExit();
  void pNumColsExit();
  void pCurrentRowChange();
  void pCurrentColChange();
  void ModeGroupClick();

 private:
  bool needsheet();  // says so when the workspace holds none
  void applyformat(const std::string& fmt);
  void cellchanged(grid::tgrid& g, int col, int row);
  void cellselected(int col, int row);
  void rename(const std::string& caption, const std::string& prompt);
  bool othersheetsfit(int rows, int cols);
  bool saveonedataset(const std::string& name, int ft, const std::vector<grid::tsheet*>& sheets, int rows, int cols,
                      grid::tgrid& labels);
  bool syncing_ = false;
  int sheetserial_ = 0;
};

TSpreadsheet& spreadsheet();  // made at the first call

// A sheet caption as a dataset name in the current folder: no folder
// separators or "..", at most 64 characters; empty when nothing is left.
std::string sheetdatasetname(const std::string& caption);

}  // namespace vt
