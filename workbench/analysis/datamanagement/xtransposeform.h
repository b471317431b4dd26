#pragma once
// The dialog of xtranspose.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xtranspose.h"

namespace vt {

class TTransposeDlg : public forms::tform {
 public:
  TTransposeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
};

}  // namespace vt
