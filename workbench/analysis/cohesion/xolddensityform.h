#pragma once
// The dialog of xolddensity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xolddensity.h"

namespace vt {

class TDensityDlg : public forms::tform {
 public:
  TDensityDlg();
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tcombobox* Diagonal;
  forms::tedit* RowP;
  forms::tbutton* RowSpeedButton;
  forms::tbutton* SpeedButton2;
  forms::tedit* ColP;
  forms::tbutton* ColumnSpeedButton;
  forms::tbutton* SpeedButton5;
  forms::tedit* OutputDen;
  forms::tbutton* SpeedButton1;
  forms::tedit* OutputStd;
  forms::tbutton* SpeedButton3;
  forms::tedit* OutputPre;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
