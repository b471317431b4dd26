#pragma once
// The dialog of xfactor.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/decomposition/xfactor.h"

namespace vt {

// Tools > Scaling/Decomposition > Factor Analysis, made for each run.
class TFactorsDlg : public forms::tform {
 public:
  TFactorsDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputScores;
  forms::tcombobox* Method;
  forms::tcombobox* Rotation;
  forms::tedit* NoFactors;
  forms::tedit* OutputLoadings;
  forms::tedit* OutputEigen;
  forms::tedit* OutputFn;
  forms::tedit* MinEigenStr;
  forms::tcombobox* pinputtype;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
