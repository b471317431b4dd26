#pragma once
// The form of vt_groupcentrality.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_groupcentrality.h"

namespace vt {

class TGroupCentrality : public forms::tform {
 public:
  TGroupCentrality();
  forms::tlabel* Label1;
  forms::tlabelededit* InputFn;
  forms::tlabelededit* GroupFn;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* GraphType;
  forms::tcheckbox* Degree;
  forms::tcheckbox* KstepReach;
  forms::tlabelededit* MaxSteps;
  // Shown disabled: their measures compute nothing.
  forms::tcheckbox* Betweenness;
  forms::tcheckbox* Bonacich;
  forms::tcheckbox* ARD;
  forms::tcheckbox* Eigenvector;
  forms::tlabelededit* BetaStr;
  forms::tradiogroup* Method;
  forms::tcheckbox* ReportRawScores;
  forms::tcheckbox* ReportNormScores;
  forms::tcheckbox* CountIsolates;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output follows: bare name + "-grpcent"
  void OKBtnClick();     // runs, then the form closes
  groupcentralitysettings settings() const;
};

TGroupCentrality& groupcentralityform();

}  // namespace vt
