#pragma once
// The dialog of xfgroups.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xfgroups.h"

namespace vt {

class TFGroupsDlg : public forms::tform {
 public:
  TFGroupsDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* CutOff;
  forms::tedit* OutputFn;
  forms::tedit* OutputFreq;
  forms::tbutton* OutputFreqBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
