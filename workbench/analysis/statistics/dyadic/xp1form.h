#pragma once
// The dialog of xp1.h, made and freed by each attempt.
#include "platform/forms/controls.h"

namespace vt {

class TP1Dialog : public forms::tform {
 public:
  TP1Dialog();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* OutputPar;
  forms::tbutton* SpeedButton3;
  forms::tedit* OutputExp;
  forms::tbutton* SpeedButton2;
  forms::tedit* OutputRes;
  forms::tbutton* SpeedButton4;
  forms::tedit* OutputPart;
  forms::tbutton* SpeedButton5;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
