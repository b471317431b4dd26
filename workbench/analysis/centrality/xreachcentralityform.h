#pragma once
// The dialog of xreachcentrality.h, made on each run.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xreachcentrality.h"

namespace vt {

class TReachCentralityDlg : public forms::tform {
 public:
  TReachCentralityDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton2;
  forms::tedit* pefn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
