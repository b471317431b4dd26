/*
 * Declares the dialog's controls as public pointers filled by the constructor, so that the code
 * showing it can preset and read the boxes directly.
 */
#pragma once
// The dialog of xcatij.h.
#include "platform/forms/controls.h"

namespace vt {

class TCatijDialog : public forms::tform {
 public:
  TCatijDialog();
  forms::tedit* InputFn;
  forms::tcombobox* TypeData;
  forms::tedit* MinLoading;
  forms::tedit* OutputC;
  forms::tedit* OutputF;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
