#pragma once
// The dialog of xeigenvector.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xeigenvector.h"

namespace vt {

class TEigenvectorDlg : public forms::tform {
 public:
  TEigenvectorDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton1;
  forms::tlabel* pMethodLabel;
  forms::tcombobox* pMethod;
  forms::tcheckbox* FixSigns;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // Output := bare input name + "-eig"
};

}  // namespace vt
