#pragma once
// The form of vt_twomodecentrality.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_twomodecentrality.h"

namespace vt {

class TTwoModeCentrality : public forms::tform {
 public:
  TTwoModeCentrality();
  forms::tlabelededit* ifn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* rfn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* cfn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* Label2;
  forms::tlabel* ProgressLabel;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tbutton* BitBtn1;  // OK, Cancel and Help under their older names
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;
  twomodecentralitysettings settings() const;
};
TTwoModeCentrality& twomodecentralityform();

}  // namespace vt
