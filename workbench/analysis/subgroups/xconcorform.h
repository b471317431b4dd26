#pragma once
// The dialog of xconcor.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xconcor.h"

namespace vt {

class TConcorDlg : public forms::tform {
 public:
  TConcorDlg();
  forms::tedit* InputFn;
  forms::tcombobox* corrinputstr;
  forms::tcombobox* Transpose;
  forms::tcombobox* Method;
  forms::tedit* MaxSplit;
  forms::tedit* Convergence;
  forms::tedit* MaxIteration;
  forms::tcheckbox* pInteractive;
  forms::tedit* OutputPar;
  forms::tedit* OutputPerm;
  forms::tedit* OutputCor;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
