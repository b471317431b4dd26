#pragma once
// The dialog of vt_nodesets.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_nodesets.h"

namespace vt {

class TSelectDlg : public forms::tform {
 public:
  TSelectDlg();
  forms::tedit* Argument1;
  forms::tbutton* Argument1Btn;
  forms::tedit* Argument2;
  forms::tbutton* Argument2Btn;
  forms::tcombobox* SMethod;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
