#pragma once
// The form of vt_valuedcomponents.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/vt_valuedcomponents.h"

namespace vt {

class TValuedComponents : public forms::tform {
 public:
  TValuedComponents();
  forms::tgroupbox* Files;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton5;
  forms::tradiogroup* Operation;
  forms::tmemo* Memo1;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-vc"
  void BitBtn1Click();
  valuedcomponentssettings settings() const;
  void run() { runvaluedcomponents(settings()); }
};

TValuedComponents& valuedcomponentsform();

}  // namespace vt
