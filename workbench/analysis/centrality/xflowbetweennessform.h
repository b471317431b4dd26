#pragma once
// The dialog of xflowbetweenness.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xflowbetweenness.h"

namespace vt {

class TFlowBetweenDlg : public forms::tform {
 public:
  TFlowBetweenDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
