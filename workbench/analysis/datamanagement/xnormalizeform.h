#pragma once
// The dialog of xnormalize.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xnormalize.h"

namespace vt {

class TNormalizeDlg : public forms::tform {
 public:
  TNormalizeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tcombobox* WhichDims;
  forms::tcombobox* StdMethod;
  forms::tedit* Zeros;
  forms::tcombobox* Diagonal;
  forms::tedit* Tolerence;
  forms::tedit* MaxIt;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  void OKBtnClick();  // refuses a dimension or method text that names none
};

}  // namespace vt
