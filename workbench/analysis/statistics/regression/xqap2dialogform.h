#pragma once
// The dialog of xqap2dialog.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/regression/xqap2dialog.h"

namespace vt {

class TQAP2Dialog : public forms::tform {
 public:
  explicit TQAP2Dialog(const std::string& caption = "QAP Regression");
  forms::tedit* InputDep;
  forms::tedit* InputInd;
  forms::tedit* NoPerms;
  forms::tedit* RandomSeed;
  forms::tcombobox* Diagonal;
  forms::tedit* dlg_efn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();
  void InputIndDblClick();  // the main window's multiple open dialog into InputInd
  void DiagonalChange();
};

}  // namespace vt
