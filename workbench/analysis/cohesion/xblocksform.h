#pragma once
// The dialog of xblocks.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xblocks.h"

namespace vt {

class TBlocksDlg : public forms::tform {
 public:
  TBlocksDlg();
  forms::tedit* InputFn;
  forms::tedit* Output;
  forms::tedit* pafn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
