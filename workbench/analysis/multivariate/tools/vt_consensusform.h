#pragma once
// The form of vt_consensus.h, made once and kept with its answers.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/tools/vt_consensus.h"

namespace vt {

class TConsensusDlg : public forms::tform {
 public:
  TConsensusDlg();
  forms::tgroupbox* GroupBox1;
  forms::tlabelededit* pInputFn;
  forms::tlabelededit* pCompetenceFn;
  forms::tlabelededit* pAgreementFn;
  forms::tlabelededit* pAnswerKeyFn;
  forms::tedit* pdiagnosticsfn;  // hidden
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tradiogroup* pTypeOfData;
  forms::tradiogroup* pModel;
  forms::tlabelededit* pPropTrue;
  forms::tcheckbox* pDetails;
  forms::tbutton* BitBtn1;
  forms::tbutton* CancelBtn;
  forms::tbutton* BitBtn3;

  void Run();  // the command on the boxes' answers
  void pModelClick();
  void pDetailsClick();
};

TConsensusDlg& consensusform();

}  // namespace vt
