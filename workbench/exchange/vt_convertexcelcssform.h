#pragma once
// The dialog of vt_convertexcelcss.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/vt_convertexcelcss.h"

namespace vt {

class TConvertExcelCSS : public forms::tform {
 public:
  TConvertExcelCSS();

  forms::tlabelededit* ifn;
  forms::tbutton* ifnBtn;
  forms::tlabelededit* KeyPhrase;
  forms::tlabelededit* ofn;
  forms::tbutton* ofnBtn;
  forms::tlabelededit* FirstRespRow;
  forms::tlabelededit* RespIdColumn;
  forms::tlabelededit* QuestionRow;
  forms::tlabelededit* ListofaltersRow;
  forms::tlabelededit* SheetNum;
  forms::tbutton* RunBtn;
  forms::tmemo* ReportMemo;
  forms::tbutton* CloseBtn;
  forms::topendialog* OpenExcelDialog;
  forms::tsavedialog* SaveDatasetDialog;
  tstringdb* grid;  // the worksheet, hidden

  // A question block: its first and last grid column and its node.
  struct qblock {
    int first = 0, last = 0;
    std::string id;
  };
  std::vector<qblock> blocks;
  std::vector<std::string> nodes, resps;
  tsmatds mat;
  std::string folder;  // the main window's folder, given by the menu handler

  void getquestions(int qrow, const std::string& phrase);
  void getnodenames(int altersrow, int idcol);
  void loadrespid(int firstrow, int idcol);
  void fillmatrix(int row);
  bool run();  // true when the dataset was written
  void RunBtnClick();
  void setoutputname();
};
TConvertExcelCSS& convertexcelcssform();

}  // namespace vt
