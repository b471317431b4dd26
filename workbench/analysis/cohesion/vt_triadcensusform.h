#pragma once
// The dialog of vt_triadcensus.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_triadcensus.h"

namespace vt {

class TTriadCensus : public forms::tform {
 public:
  TTriadCensus();
  forms::tgroupbox* Files;
  forms::tlabelededit* NetFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void NetFnChange();  // the output name becomes the input's bare name + "-Tri"
  void OKBtnClick();   // runs when the input exists, else says so and stays open
  triadcensussettings settings() const;
};

TTriadCensus& triadcensusform();

}  // namespace vt
