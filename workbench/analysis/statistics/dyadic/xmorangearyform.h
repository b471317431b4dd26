#pragma once
// The dialog of xmorangeary.h, made and freed by each attempt.
#include "platform/forms/controls.h"

namespace vt {

class TIAutoCDlg : public forms::tform {
 public:
  TIAutoCDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Attributes;
  forms::tbutton* SpeedButton3;
  forms::tcombobox* Method;
  forms::tedit* NumPerms;
  forms::tcombobox* DiagValid;
  forms::tcombobox* Center;
  forms::tedit* RandomSeed;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// The dialog to the settings; true to run, false on Cancel.
bool askmorangeary();

}  // namespace vt
