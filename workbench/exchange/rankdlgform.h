#pragma once
// The dialog of rankdlg.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/rankdlg.h"

namespace vt {

class TRankDialog : public forms::tform {
 public:
  TRankDialog();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
