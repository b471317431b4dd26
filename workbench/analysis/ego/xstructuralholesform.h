#pragma once
// The dialog of xstructuralholes.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/xstructuralholes.h"

namespace vt {

class THolesDlg : public forms::tform {
 public:
  THolesDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputFn;
  forms::tedit* OutputRFn;
  forms::tedit* OutputCFn;
  forms::tedit* pbinarize;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
