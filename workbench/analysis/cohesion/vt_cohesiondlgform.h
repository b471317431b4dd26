#pragma once
// The dialog of vt_cohesiondlg.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_cohesiondlg.h"

namespace vt {

class TCohesionDlg : public forms::tform {
 public:
  TCohesionDlg();
  forms::tgroupbox* FilesGroup;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tgroupbox* OptionsGroup;
  forms::tcheckbox* IgnoreDirection;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-coh"
  void OKBtnClick();     // runs when the input exists; otherwise the dialog stays open
  cohesionsettings settings() const;
};

TCohesionDlg& cohesiondlgform();

}  // namespace vt
