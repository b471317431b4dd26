#pragma once
// The DL editor: a grid into which text is typed, pasted or loaded (a text
// file, a dataset level, a worksheet) and saved as a dataset in one of the
// DL tabular formats (udlgrid.h builds the matrix). Made once and shown
// without blocking; its grid, options and log stay while the program runs.
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/grid/sheetgrid.h"
#include "workbench/editors/udlgrid.h"

namespace vt {

// "Resize Grid": the rows and columns wanted.
class TieResizeGrid : public forms::tform {
 public:
  TieResizeGrid();
  forms::tlabelededit* Rows;
  forms::tlabelededit* Columns;
  forms::tbutton* OKBtn;
};

// " Open File": a text file, a dataset (with the matrix wanted) or a workbook
// (with the worksheet wanted) into the editor's grid.
class Topenexcel : public forms::tform {
 public:
  Topenexcel();
  forms::tlabelededit* ifn;
  forms::tbutton* ifnBrowse;
  forms::tlabel* SheetsLabel;
  forms::tcombobox* Sheets;
  forms::tlabelededit* whichmat;
  forms::tbutton* BitBtn1;  // OK
  forms::tbutton* CancelBtn;
  forms::topendialog* OpenImportDialog;

  enum kind : int { textfile = 0, dataset = 1, workbook = 2, unknown = 255 };
  int filetype = workbook;
  int matrixnumber = 1;

  int getfiletype() const;  // of the name in ifn
  void SetSheetsPicker();
  void getsheets();
  void FormActivate();
  void BrowseClick();
  void BitBtn1Click();
};
Topenexcel& openexcelform();

class TImportExcel : public forms::tform {
 public:
  TImportExcel();

  forms::tmainmenu* EditorMenu;
  forms::ttoolbar* EditorToolBar;
  forms::ttoolbutton *ClearButton, *OpenButton, *SaveButton, *FitButton;
  forms::tcombobox* TypeOfData;
  forms::tlabel* ReformatAsLabel;
  forms::tcombobox* ReformatAs;
  forms::tcheckbox *rowheadings, *colheadings;
  forms::tcheckbox *symmetrize, *recodetozero, *SortAlphabetically;
  forms::tlabelededit* CutOff;
  forms::tradiogroup* DuplicateTies;
  forms::tpagecontrol* Pages;
  forms::ttabsheet *DataTab, *LogTab, *InfoTab;
  forms::tlabelededit* Title;
  grid::tgrid* Grid;
  forms::tmemo* Log;
  forms::tmemo* Info;
  forms::tsavedialog* SaveDatasetDialog;

  // What the last save read: first data row and column, last data row, the
  // duplicate rule and the cut-off.
  std::int32_t firstrow = 0, firstcol = 0, lastrow = -1, duplicates = 0;
  double cutoff = 0;

  dlgridoptions options() const;  // the format and the boxes
  dltexttable gridtexts() const;
  void ClearClick();
  void resize();  // the grid fitted to its used cells
  void ResizeSpecificClick();
  void AutosizeColWidthsClick();
  void SetColWidthsClick();
  void DeleteRowsClick();
  void DeleteColumnsClick();
  void OpenButtonClick();
  void SaveButtonClick();
  void Matrixdimensions1Click();
  void TypeOfDataChange();
  void symmetrizeClick();
  void FormActivate();
  void updatelog(std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& file);
  void addlog(const std::string& line) { Log->addline(line); }

 private:
  // The cells' trimmed texts back into the grid, as the label collection leaves them.
  void puttexts(const dltexttable& t);
};
TImportExcel& importexcel();

// What the two menu commands do: the editor shown without blocking.
void showdleditor();

}  // namespace vt
