#pragma once
// The dialog of xegonetmeasures.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/xegonetmeasures.h"

namespace vt {

class TEgoNetDialog : public forms::tform {
 public:
  TEgoNetDialog();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* EgoTypeLabel;
  forms::tcombobox* EgoType;
  forms::tlabel* OutputFnLabel;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
