#pragma once
// The dialog of vt_networkdensity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"

namespace vt {

class TNetworkDensity : public forms::tform {
 public:
  TNetworkDensity();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* DensityFnLabel;
  forms::tedit* DensityFn;
  forms::tbutton* SpeedButton1;
  forms::tgroupbox* OptionsGroup;
  forms::tcheckbox* Diagonal;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate() { InputFnChange(); }
  void InputFnChange();  // the output name follows the input
  void OKBtnClick();     // settings from the controls, then rundensity
  densitysettings settings() const;
};

// The one form of the program, made at the first call and kept with its answers.
TNetworkDensity& networkdensityform();

}  // namespace vt
