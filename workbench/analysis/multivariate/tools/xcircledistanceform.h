#pragma once
// The dialog of xcircledistance.h, made once and kept with its answers.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/tools/xcircledistance.h"

namespace vt {

class Tcircledistancedlg : public forms::tform {
 public:
  Tcircledistancedlg();
  forms::tgroupbox* ParametersGroup;
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton3;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton4;
  forms::tgroupbox* DataFormatGroup;
  forms::tradiobutton* RadiansBtn;
  forms::tradiobutton* DegreesBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
};

Tcircledistancedlg& circledistancedlg();

}  // namespace vt
