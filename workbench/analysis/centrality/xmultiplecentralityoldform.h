#pragma once
// The dialog of xmultiplecentralityold.h: its controls, moved to and from
// the settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xmultiplecentralityold.h"

namespace vt {

class Tcentralitydlg : public forms::tform {
 public:
  Tcentralitydlg();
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
