#pragma once
// The form of vt_multiplecp.h, kept for the program run: its list, method
// and names persist between uses.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/analysis/subgroups/vt_multiplecp.h"

namespace vt {

class TMultipleCP : public forms::tform {
 public:
  TMultipleCP();
  forms::tlabel* InputFilesLabel;
  forms::tmemo* Memo1;
  forms::tbutton* Button1;  // "Browse": the chosen datasets appended as lines
  forms::tbutton* Button2;  // "Clear"
  forms::tradiogroup* method;
  forms::tlabelededit* OutputFn;
  forms::tlabelededit* CPnessFn;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::topendialog* OpenDialog1;

  void FormActivate();
  void Button1Click();
  void OKBtnClick();  // runs, then the form closes
  multiplecpsettings settings() const;
};

TMultipleCP& multiplecpform();

}  // namespace vt
