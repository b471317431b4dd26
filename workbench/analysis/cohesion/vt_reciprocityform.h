#pragma once
// The dialog of vt_reciprocity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_reciprocity.h"

namespace vt {

class Treciprocitydlg : public forms::tform {
 public:
  Treciprocitydlg();
  forms::tgroupbox* ParametersGroup;
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* RowPLabel;
  forms::tedit* RowP;
  forms::tbutton* RowSpeedButton;
  forms::tlabel* ColPLabel;
  forms::tedit* ColP;
  forms::tbutton* ColumnSpeedButton;
  forms::tlabel* pMethodLabel;
  forms::tcombobox* pMethod;
  forms::tlabel* DiagonalLabel;
  forms::tcombobox* Diagonal;
  forms::tlabel* sfnLabel;
  forms::tedit* sfn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* outputfnLabel;
  forms::tedit* outputfn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();  // "Hybrid" when no method is chosen
  void OKBtnClick();
  reciprocitysettings settings() const;
};

Treciprocitydlg& reciprocityform();

}  // namespace vt
