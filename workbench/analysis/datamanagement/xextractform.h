#pragma once
// The dialog of xextract.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xextract.h"

namespace vt {

class TExtractDlg : public forms::tform {
 public:
  TExtractDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tlabel* KeepDeleteLabel;
  forms::tcombobox* KeepDelete;
  forms::tlabel* RowsLabel;
  forms::tedit* Rows;
  forms::tbutton* RowsBtn;
  forms::tbutton* RowsL;
  forms::tlabel* ColsLabel;
  forms::tedit* Cols;
  forms::tbutton* ColsBtn;
  forms::tbutton* ColsL;
  forms::tlabel* MatsLabel;
  forms::tedit* Mats;
  forms::tbutton* MatsBtn;
  forms::tbutton* MatsL;
  forms::tlabel* OutputFnLabel;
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
