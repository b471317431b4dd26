#pragma once
// The dialog of xprofit.h, made once and kept with its answers.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/tools/xprofit.h"

namespace vt {

class TProfitDlg : public forms::tform {
 public:
  TProfitDlg();
  forms::tgroupbox* InputGroup;
  forms::tedit* inputfn;
  forms::tbutton* SpeedButton2;
  forms::tedit* attribfn;
  forms::tbutton* SpeedButton3;
  forms::tgroupbox* ParametersGroup;
  forms::tedit* permutations;
  forms::tgroupbox* OutputGroup;
  forms::tedit* outputfn;
  forms::tbutton* SpeedButton4;
  forms::tedit* StatsFn;
  forms::tbutton* SpeedButton5;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  void inputfnChange();
  void runmain();
};

TProfitDlg& profitdlg();

}  // namespace vt
