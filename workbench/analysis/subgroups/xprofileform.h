#pragma once
// The dialog of xprofile.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xprofile.h"

namespace vt {

class TProfileDlg : public forms::tform {
 public:
  TProfileDlg();
  forms::tedit* InputFn;
  forms::tcombobox* Measure;
  forms::tcombobox* Method;
  forms::tcombobox* Transpose;
  forms::tcombobox* Convert;
  forms::tedit* OutputFn;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
