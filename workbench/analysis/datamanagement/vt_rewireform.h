#pragma once
// The kept form of vt_rewire.h: its controls, moved into the settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_rewire.h"

namespace vt {

class TRewireDlg : public forms::tform {
 public:
  TRewireDlg();
  forms::tedit* inputfn;
  forms::tbutton* inputbtn;
  forms::tedit* outputfn;
  forms::tbutton* outputbtn;
  forms::tedit* pMaxChanges;
  forms::tradiogroup* pObjective;
  forms::tradiogroup* pWhichCC;
  forms::tlabel* StatusLabel;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void runrewire();
  rewiresettings settings() const;
};
TRewireDlg& rewireform();

}  // namespace vt
