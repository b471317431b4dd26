#pragma once
// The dialog of xanovadensity.h, made and freed by each run.
#include "core/general/ucommon.h"
#include "platform/forms/controls.h"

namespace vt {

class TCatAutoCDlg : public forms::tform {
 public:
  TCatAutoCDlg();
  forms::tgroupbox* SettingsGroup;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Attributes;
  forms::tbutton* SpeedButton3;
  forms::tcombobox* Model;
  forms::tedit* DensityFn;
  forms::tbutton* SpeedButton2;
  forms::tedit* NoPerms;
  forms::tcombobox* Diagonal;
  forms::tedit* Seed;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void AttributesDblClick();
};

// The dialog to the settings; true to run, false on Cancel.
bool askanovadensity();

}  // namespace vt
