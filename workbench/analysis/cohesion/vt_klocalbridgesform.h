#pragma once
// The dialog of vt_klocalbridges.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_klocalbridges.h"

namespace vt {

class Tklocalbridges : public forms::tform {
 public:
  Tklocalbridges();
  forms::tgroupbox* Datasets;
  forms::tlabelededit* InputFn;
  forms::tbutton* Inputfnbtn;
  forms::tlabelededit* OutputFn;
  forms::tbutton* evalbtn;
  forms::tlabelededit* StatsFn;
  forms::tbutton* SpeedButton1;
  forms::tradiogroup* nonadjacentpairs;
  forms::tradiogroup* disconnectedpairs;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  klocalbridgessettings settings() const;
  void run();
};
// The form, made at its first use and kept with its answers.
Tklocalbridges& klocalbridgesform();

}  // namespace vt
