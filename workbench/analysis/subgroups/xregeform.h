#pragma once
// The dialog of xrege.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xrege.h"

namespace vt {

class TContinuousDlg : public forms::tform {
 public:
  TContinuousDlg();
  forms::tedit* InputFn;
  forms::tedit* MaxIteration;
  forms::tcombobox* Convert;
  forms::tedit* OutputSim;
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
