#pragma once
// The dialog of xreachcentrality.h, made on each run.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xreachcentrality.h"

namespace vt {

class TReachCentralityDlg : public forms::tform {
 public:
  TReachCentralityDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* Outputfn;
  forms::tbutton* OutputfnBrowse;
  forms::tedit* pefn;
  forms::tbutton* pefnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
