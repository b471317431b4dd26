#pragma once
// The dialog of xblocks.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xblocks.h"

namespace vt {

class TBlocksDlg : public forms::tform {
 public:
  TBlocksDlg();
  forms::tedit* InputFn;
  forms::tedit* Output;
  forms::tedit* pafn;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputBrowse;
  forms::tbutton* pafnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
