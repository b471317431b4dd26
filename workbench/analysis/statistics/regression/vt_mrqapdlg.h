#pragma once
// The dialog of the Double Dekker semi-partialling MRQAP: the dependent,
// the independents one a line, permutations and seed, the statistic to
// track, an optional partition and the three output datasets.
#include "platform/forms/controls.h"

namespace vt {

class Tmrqapdlg : public forms::tform {
 public:
  Tmrqapdlg();
  forms::tlabelededit* inputdep;
  forms::tmemo* InputInd;
  forms::tedit* inputindedit;  // hidden: the target of the multiple browse
  forms::tgroupbox* OptionsGroup;
  forms::tlabelededit* noperms;
  forms::tlabelededit* randomseed;
  forms::tlabelededit* dlg_efn;
  forms::tradiogroup* pMethod;
  forms::tlabelededit* PartitionFn;
  forms::tlabelededit* ModelFitFn;
  forms::tlabelededit* CoefficientsFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* SpeedButton6;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void inputdepChange();  // the output names follow the dependent
  void OKBtnClick();      // blank lines out; stays open without names
  void SpeedButton2Click();
};

}  // namespace vt
