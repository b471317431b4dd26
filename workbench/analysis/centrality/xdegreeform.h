#pragma once
// The dialog of xdegree.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xdegree.h"

namespace vt {

class TFreeDegDlg : public forms::tform {
 public:
  TFreeDegDlg();
  forms::tgroupbox* GroupBox1;
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* Label2;
  forms::tcombobox* Symmetric;
  forms::tlabel* Label3;
  forms::tcombobox* Diagonal;
  forms::tlabel* Label4;
  forms::tedit* Output;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
};

}  // namespace vt
