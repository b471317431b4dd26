#pragma once
// The form of vt_egonethomophily.h; OK runs and the form stays open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattribute.h"
#include "workbench/analysis/ego/vt_egonethomophily.h"

namespace vt {

class TEgoNetHomophily : public forms::tform {
 public:
  TEgoNetHomophily();
  forms::tlabelededit* InputNetFn;
  forms::tbutton* SpeedButton1;
  egoattributepicker attribute;  // InputAttrFn, Dimension, DimensionValue; SpeedButton2
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* EgoNetType;
  forms::tradiogroup* DataType;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputNetFnChange();  // the output follows the network
  void run();
  egonethomophilysettings settings() const;
};

TEgoNetHomophily& egonethomophilyform();

}  // namespace vt
