#pragma once
// The dialog of xkplex.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xkplex.h"

namespace vt {

class TKPlexDlg : public forms::tform {
 public:
  TKPlexDlg();
  forms::tedit* InputFn;
  forms::tedit* ValueK;
  forms::tedit* MinSize;
  forms::tcombobox* Analyse;
  forms::tedit* OutputClique;
  forms::tedit* OutputCo;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
