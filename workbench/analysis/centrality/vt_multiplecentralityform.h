#pragma once
// The form of vt_multiplecentrality.h: its controls, moved into the
// settings there when OK runs.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_multiplecentrality.h"

namespace vt {

class TMultipleCentrality : public forms::tform {
 public:
  TMultipleCentrality();
  forms::tlabel* Label1;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* GraphType;
  forms::tradiogroup* Report;
  forms::tcheckbox* Degree;
  forms::tcheckbox* Betweenness;
  forms::tcheckbox* Bonacich;
  forms::tcheckbox* ARD;
  forms::tcheckbox* KstepReach;
  forms::tlabelededit* MaxSteps;
  forms::tcheckbox* Eigenvector;
  forms::tlabelededit* BetaStr;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();   // OutputFn := bare input name + "-cent"
  void GraphTypeClick();  // the Eigenvector box follows: off, on, greyed
  void OKBtnClick();      // runs, then the form closes
  multiplecentralitysettings settings() const;
};

TMultipleCentrality& multiplecentralityform();

}  // namespace vt
