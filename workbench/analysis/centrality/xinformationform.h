#pragma once
// The dialog of xinformation.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xinformation.h"

namespace vt {

class TZeLenDlg : public forms::tform {
 public:
  TZeLenDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* DiagonalLabel;
  forms::tcombobox* Diagonal;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
