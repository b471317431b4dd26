#pragma once
// The dialog of xnoderegression.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/regression/xnoderegression.h"

namespace vt {

class TRegressionDlg : public forms::tform {
 public:
  TRegressionDlg();
  forms::tedit* InputDep;
  forms::tbutton* SpeedButton1;
  forms::tedit* DepCol;
  forms::tedit* InputInd;
  forms::tbutton* SpeedButton3;
  forms::tedit* IndCol;
  forms::tedit* NoPerms;
  forms::tedit* RandomSeed;
  forms::tedit* OutputR;
  forms::tbutton* SpeedButton2;
  forms::tedit* OutputC;
  forms::tbutton* SpeedButton4;
  forms::tedit* OutputI;
  forms::tbutton* SpeedButton5;
  forms::tedit* OutputP;
  forms::tbutton* SpeedButton6;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
