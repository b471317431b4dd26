#pragma once
// The dialog of xlambda.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xlambda.h"

namespace vt {

class TLambdaDlg : public forms::tform {
 public:
  TLambdaDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputPar;
  forms::tedit* OutputLambda;
  forms::tedit* OutputPerm;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
