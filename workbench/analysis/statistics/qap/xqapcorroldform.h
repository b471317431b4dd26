#pragma once
// The dialog of xqapcorrold.h, made and freed by each run.
#include "platform/forms/controls.h"

namespace vt {

class TQAPDialog : public forms::tform {
 public:
  TQAPDialog();
  forms::tedit* InputData;
  forms::tedit* InputStruct;
  forms::tedit* NoPerms;
  forms::tedit* RandomSeed;
  forms::tcombobox* Diagonal;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
