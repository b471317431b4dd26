#pragma once
// The dialog of xmetricmds.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/scaling/xmetricmds.h"

namespace vt {

class TMMDSDialog : public forms::tform {
 public:
  TMMDSDialog();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* NoDims;
  forms::tcombobox* Similarities;
  forms::tcombobox* StartConfig;
  forms::tlabel* StartLabel;
  forms::tedit* StartFilename;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* UseEuc;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // A dimension text that is not a whole number is refused with a message
  // and the dialog stays open.
  void OKBtnClick();
  // The start-file box and its button show only while "File" is chosen.
  void StartConfigChange();
};

}  // namespace vt
