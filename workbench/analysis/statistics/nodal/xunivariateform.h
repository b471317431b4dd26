#pragma once
// The dialog of xunivariate.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/nodal/xunivariate.h"

namespace vt {

class TUnivariateDlg : public forms::tform {
 public:
  TUnivariateDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* WhichDim;
  forms::tedit* Output;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* Diagonal;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
