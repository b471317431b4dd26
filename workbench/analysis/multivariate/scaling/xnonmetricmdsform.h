#pragma once
// The dialog of xnonmetricmds.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/scaling/xnonmetricmds.h"

namespace vt {

class TMDSDialog : public forms::tform {
 public:
  TMDSDialog();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* Similarities;
  forms::tcombobox* StartConfig;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tedit* NoDims;
  forms::tedit* StartFilename;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* PrintDiag;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // A dimension text that is not a whole number, or below 1, is refused
  // with a message and the dialog stays open.
  void OKBtnClick();
  void StartFilenameChange();  // a name selects "File", none "Metric"
  void SpeedButton2Click();    // browse for a start dataset, then "File"
};

}  // namespace vt
