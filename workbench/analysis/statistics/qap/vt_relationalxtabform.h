#pragma once
// The form of vt_relationalxtab.h: its controls, moved into the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/qap/vt_relationalxtab.h"

namespace vt {

class TRelationalXtabDlg : public forms::tform {
 public:
  TRelationalXtabDlg();
  forms::tgroupbox* RelationsGroup;
  forms::tmemo* Memo1;
  forms::tbutton* Button1;
  forms::tbutton* Button2;
  forms::tgroupbox* ParametersGroup;
  forms::tlabelededit* pNumPerm;
  forms::tlabelededit* pRandomSeed;
  forms::tcheckbox* pMissing;
  forms::tlabelededit* outputfn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();  // a new seed in the box at every activation
  void run();           // blank lines out of the list, then runrelationalxtab
  relationalxtabsettings settings() const;
};

// The form of the program, made at the first call and kept with its answers.
TRelationalXtabDlg& relationalxtabdlg();

}  // namespace vt
