#pragma once
// The dialog of xdissimilarities.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/proximities/xdissimilarities.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TDissimilaritiesDlg : public forms::tform {
 public:
  TDissimilaritiesDlg();
  forms::tgroupbox* FilesGroup;
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton3;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton4;
  forms::tradiogroup* pMeasure;
  forms::tgroupbox* OptionsGroup;
  forms::tcheckbox* pDiagonal;
  forms::tradiogroup* pMode;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputfnChange();
  void OKBtnClick();
};
// The dialog of the program, made at the first call and kept with its answers.
TDissimilaritiesDlg& dissimilaritiesdlg();

class TDissimilaritiesFrm : public TAskParametersForm {
 public:
  TDissimilaritiesFrm();
  forms::tcombobox* WhichMeasure;
  forms::tcombobox* RowCols;
  forms::tcombobox* Diagonal;
  void OkBtnClick() override;  // also refuses a measure text that names none
};

}  // namespace vt
