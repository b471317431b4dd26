#pragma once
// The dialog of xsim.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/proximities/xsim.h"

namespace vt {

class TSimilaritiesDlg : public forms::tform {
 public:
  TSimilaritiesDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* WhichMeasure;
  forms::tcombobox* RowCols;
  forms::tcombobox* Diagonal;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  // Refuses a measure or dimension that names nothing; the dialog stays open.
  void OKBtnClick();
};

}  // namespace vt
