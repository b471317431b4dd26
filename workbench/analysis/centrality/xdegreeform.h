#pragma once
// The dialog of xdegree.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xdegree.h"

namespace vt {

class TFreeDegDlg : public forms::tform {
 public:
  TFreeDegDlg();
  forms::tgroupbox* SettingsGroup;
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* SymmetricLabel;
  forms::tcombobox* Symmetric;
  forms::tlabel* DiagonalLabel;
  forms::tcombobox* Diagonal;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
};

}  // namespace vt
