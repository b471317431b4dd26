#pragma once
// The dialog of vt_structuralholes.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_structuralholes.h"

namespace vt {

class TStructuralHolesDlg : public forms::tform {
 public:
  TStructuralHolesDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* OutputFnLabel;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* OutputRFnLabel;
  forms::tedit* OutputRFn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* OutputCFnLabel;
  forms::tedit* OutputCFn;
  forms::tbutton* SpeedButton4;
  forms::tlabel* MethodLabel;
  forms::tcombobox* pMethod;
  forms::tlabel* UndefinedLabel;
  forms::tedit* pUndefined;
  forms::tradiogroup* EgoNetDefinition;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();
  void InputFnChange();  // the three outputs follow the input
  void pMethodChange();  // the definition shows with the ego-network model only
  void OKBtnClick();     // the chosen mode, then the form closes
  structuralholessettings settings() const;
};

TStructuralHolesDlg& structuralholesform();

}  // namespace vt
