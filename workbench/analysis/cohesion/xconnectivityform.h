#pragma once
// The dialog of xconnectivity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/analysis/cohesion/xconnectivity.h"

namespace vt {

class Tmaximumflowdlg : public Taskparameters2dlg {
 public:
  Tmaximumflowdlg();
};

class TMaxFlowDlg : public forms::tform {
 public:
  TMaxFlowDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
