#pragma once
// The form of vt_honestbrokerindex.h; OK runs and the form stays open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_honestbrokerindex.h"

namespace vt {

class THonestBrokerIndex : public forms::tform {
 public:
  THonestBrokerIndex();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* NodeOutputFn;
  forms::tbutton* SpeedButton5;
  forms::tcheckbox* EgoTrust;
  forms::tmemo* Memo1;
  forms::tprogressbar* Progress;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  void InputFnChange();  // the output follows the input
  void run();
  honestbrokersettings settings() const;
};

THonestBrokerIndex& honestbrokerindexform();

}  // namespace vt
