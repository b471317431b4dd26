#pragma once
// The dialog of vt_qapcorr.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/qap/vt_qapcorr.h"

namespace vt {

class Tqapcorrdlg : public forms::tform {
 public:
  Tqapcorrdlg();
  forms::tgroupbox* MatricesGroup;
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tbutton* Button2;
  forms::tgroupbox* ParametersGroup;
  forms::tlabelededit* pNumPerm;
  forms::tlabelededit* pRandomSeed;
  forms::tradiogroup* pType;
  forms::tgroupbox* OutputFilesGroup;
  forms::tcheckbox* pPermStats;
  forms::tedit* pPermStatsFn;
  forms::tbutton* SpeedButton1;
  forms::tcheckbox* pResults;
  forms::tedit* pResultsFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();    // a new seed in the box at every activation
  void BrowseBtnClick();  // several datasets appended to the list
  void pResultsFnChange();
  void pPermStatsFnChange();
  void pResultsClick();
  void pPermStatsClick();
  void run();  // blank lines out of the list, then runqapcorr
  qapcorrsettings settings() const;
};

// The form of the program, made at the first call and kept with its answers.
Tqapcorrdlg& qapcorrdlg();

}  // namespace vt
