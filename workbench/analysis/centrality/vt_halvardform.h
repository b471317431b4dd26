#pragma once
// The form of vt_halvard.h: its controls, moved into the settings there
// when OK runs.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/analysis/centrality/vt_halvard.h"

namespace vt {

class THalvard : public forms::tform {
 public:
  THalvard();
  forms::tlabel* Label1;
  forms::tmemo* Memo1;
  forms::tbutton* SpeedButton1;  // "...": no action
  forms::tbutton* Button1;       // "Browse": the chosen datasets appended as lines
  forms::tbutton* Button2;       // "Clear"
  forms::tlabelededit* OutputFn;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::topendialog* OpenDialog1;

  void FormActivate();
  void Button1Click();
  void OKBtnClick();  // runs, then the form closes
  halvardsettings settings() const;
};

THalvard& halvardform();

}  // namespace vt
