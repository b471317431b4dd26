#pragma once
// The dialog of vt_twomodecohesion.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_twomodecohesion.h"

namespace vt {

class TTwoModeCohesion : public forms::tform {
 public:
  TTwoModeCohesion();
  forms::tlabelededit* ifn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* ofn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* NoteLabel;
  forms::tlabel* ProgressLabel;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;

  void ifnChange();  // ofn := the input's bare name + "-2coh"
  void BitBtn1Click();
};

TTwoModeCohesion& twomodecohesionform();

}  // namespace vt
