#pragma once
// The dialog of xextract.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xextract.h"

namespace vt {

class TExtractDlg : public forms::tform {
 public:
  TExtractDlg();
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tlabel* Label2;
  forms::tcombobox* KeepDelete;
  forms::tlabel* Label3;
  forms::tedit* Rows;
  forms::tbutton* RowsBtn;
  forms::tbutton* RowsL;
  forms::tlabel* Label4;
  forms::tedit* Cols;
  forms::tbutton* ColsBtn;
  forms::tbutton* ColsL;
  forms::tlabel* Label5;
  forms::tedit* Mats;
  forms::tbutton* MatsBtn;
  forms::tbutton* MatsL;
  forms::tlabel* Label6;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  bool colsentered = false;  // the user has been in the columns box since activation

  void InputFnChange();
  void KeepDeleteChange();
  void RowsChange();
};

}  // namespace vt
