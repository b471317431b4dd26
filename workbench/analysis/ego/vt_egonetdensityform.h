#pragma once
// The form of vt_egonetdensity.h; OK runs and the form stays open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_egonetdensity.h"

namespace vt {

class TEgonetDensity : public forms::tform {
 public:
  TEgonetDensity();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tgroupbox* EgonetNodesGroup;
  forms::tcheckbox* Incoming;
  forms::tcombobox* IncomingOp;
  forms::tedit* IncomingCut;
  forms::tcheckbox* Outgoing;
  forms::tcombobox* OutgoingOp;
  forms::tedit* OutgoingCut;
  forms::tgroupbox* ReflexiveGroup;
  forms::tcheckbox* ExcludeDiagonals;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output follows the input
  void run();
  egonetdensitysettings settings() const;
};

TEgonetDensity& egonetdensityform();

}  // namespace vt
