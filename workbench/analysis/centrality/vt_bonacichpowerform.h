#pragma once
// The form of vt_bonacichpower.h, with its Get Beta button.
#include <memory>

#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_bonacichpower.h"

namespace vt {

class TProgressDlg;

class TBonacichPowerDlg : public forms::tform {
 public:
  TBonacichPowerDlg();
  ~TBonacichPowerDlg() override;
  forms::tlabelededit* InputFn;
  forms::tbutton* Inputfnbtn;
  forms::tlabelededit* OutputFn;
  forms::tbutton* Outputfnbtn;
  forms::tlabelededit* pBeta;
  forms::tbutton* EigenValueBtn;
  forms::tlabelededit* pWalkLength;
  forms::tradiogroup* pMethod;
  forms::tcheckbox* positivize;
  forms::tradiogroup* NormalizationMethod;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  double eigen = 0;  // the last eigenvalue Get Beta found

  void MethodClick();  // the walk length box and the output name follow the method
  void run();
  void rungetbeta();
  bonacichpowersettings settings() const;

 private:
  std::unique_ptr<TProgressDlg> prog_;
};

TBonacichPowerDlg& bonacichpowerform();

}  // namespace vt
