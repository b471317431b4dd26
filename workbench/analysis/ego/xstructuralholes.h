#pragma once
// The older structural-holes command (handler StructuralHoles1Click, no menu
// item): the whole-network measures with an optional dichotomization.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

// The dialog's last answers, kept for the whole program run.
struct oldholessettings {
  std::string inputfn, outputfn, outputrfn, outputcfn;
  bool dichotomize = false;
};
oldholessettings& oldholessettingsofrun();

// Shows the dialog once (the input box offers defaultname while the input
// setting is empty) and runs; Cancel sets statuscode 1.
void runstructuralholesold(const std::string& defaultname);
// The run on the current settings; no window. statuscode 0 on success.
void runoldholes(const oldholessettings& s);

class THolesDlg : public forms::tform {
 public:
  THolesDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputFn;
  forms::tedit* OutputRFn;
  forms::tedit* OutputCFn;
  forms::tedit* pbinarize;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
