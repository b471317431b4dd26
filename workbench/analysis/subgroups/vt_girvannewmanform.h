#pragma once
// The dialog of vt_girvannewman.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/vt_girvannewman.h"

namespace vt {

class TGirvanNewman : public forms::tform {
 public:
  TGirvanNewman();
  forms::tgroupbox* Files;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton5;
  forms::tbutton* SpareBrowse;  // has no action
  forms::tgroupbox* Options;
  forms::tedit* MaxClus;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-gn"
  void BitBtn1Click();
  girvannewmansettings settings() const;
};

TGirvanNewman& girvannewmanform();

}  // namespace vt
