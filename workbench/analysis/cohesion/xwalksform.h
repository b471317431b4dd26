#pragma once
// The dialog of xwalks.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xwalks.h"

namespace vt {

class TWalksDlg : public forms::tform {
 public:
  TWalksDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* MaxLen;
  forms::tedit* StopCrit;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
