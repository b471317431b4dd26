#pragma once
// The dialog of vt_networktransitivity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_networktransitivity.h"

namespace vt {

class TNetworkTransitivity : public forms::tform {
 public:
  TNetworkTransitivity();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* GraphType;
  forms::tradiogroup* Model;
  forms::tlabel* WeakCutoffLabel;
  forms::tedit* WeakCutoff;
  forms::tlabel* StrongCutoffLabel;
  forms::tedit* StrongCutoff;
  forms::tlabel* GranovetterNoteLabel;
  forms::tlabel* MissingValuesLabel;
  forms::tcheckbox* StandardMeasures;
  forms::tcheckbox* Granovettermeasures;
  forms::tcheckbox* ultrametricmeasures;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-transitivity"
  void OKBtnClick();     // runs when the input exists, else says so and stays open
  transitivitysettings settings() const;
};

TNetworkTransitivity& networktransitivityform();

}  // namespace vt
