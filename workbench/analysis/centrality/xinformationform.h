#pragma once
// The dialog of xinformation.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xinformation.h"

namespace vt {

class TZeLenDlg : public forms::tform {
 public:
  TZeLenDlg();
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* Label3;
  forms::tcombobox* Diagonal;
  forms::tlabel* Label2;
  forms::tedit* Output;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
