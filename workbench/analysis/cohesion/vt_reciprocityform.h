#pragma once
// The dialog of vt_reciprocity.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_reciprocity.h"

namespace vt {

class Treciprocitydlg : public forms::tform {
 public:
  Treciprocitydlg();
  forms::tgroupbox* GroupBox1;
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* Label2;
  forms::tedit* RowP;
  forms::tbutton* RowSpeedButton;
  forms::tlabel* Label3;
  forms::tedit* ColP;
  forms::tbutton* ColumnSpeedButton;
  forms::tlabel* Label4;
  forms::tcombobox* pMethod;
  forms::tlabel* Label5;
  forms::tcombobox* Diagonal;
  forms::tlabel* Label6;
  forms::tedit* sfn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* Label7;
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
