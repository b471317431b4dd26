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
  forms::tlabel* Label1;
  forms::tedit* WeakCutoff;
  forms::tlabel* Label2;
  forms::tedit* StrongCutoff;
  forms::tlabel* Label3;
  forms::tlabel* Label4;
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
