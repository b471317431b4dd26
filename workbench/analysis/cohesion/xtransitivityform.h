#pragma once
// The dialog of xtransitivity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xtransitivity.h"

namespace vt {

class TTransitDlg : public forms::tform {
 public:
  TTransitDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton3;
  forms::tcombobox* TransType;
  forms::tedit* MinStrong;
  forms::tedit* MinWeak;
  forms::tedit* Output;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void TransTypeChange();  // the minima only for Weak
};

}  // namespace vt
