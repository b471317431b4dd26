#pragma once
// The dialog of vt_geodesicdistances.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_geodesicdistances.h"

namespace vt {

class TGeodesicDistances : public forms::tform {
 public:
  TGeodesicDistances();
  forms::tgroupbox* Files;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* TypeOfData;  // informational only
  forms::tradiogroup* TransformationOptions;
  forms::tradiogroup* Undefined;   // shown with "No transformation"
  forms::tradiogroup* rUndefined;  // shown with "Reciprocal distances"
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate() { selectradiobox(); }
  void InputFnChange();   // the output name becomes the input's bare name + "-geo"
  void selectradiobox();  // the undefined-distance group of the chosen transformation
  void run();             // the controls into settings, then rungeodesic
  geodesicsettings settings() const;
};

// The one form of the program, made at the first call and kept with its answers.
TGeodesicDistances& geodesicdistancesform();

}  // namespace vt
