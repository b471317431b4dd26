#pragma once
// The dialog of xreachability.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xreachability.h"

namespace vt {

class TReachabilityDlg : public forms::tform {
 public:
  TReachabilityDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tcombobox* TypeData;
  forms::tedit* Output;
  forms::tbutton* OutputBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
