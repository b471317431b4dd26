#pragma once
// The dialog of xkcore.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xkcore.h"

namespace vt {

class TKCoresDlg : public forms::tform {
 public:
  TKCoresDlg();
  forms::tgroupbox* Files;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tgroupbox* Options;
  forms::tcombobox* pOrientation;
  forms::tedit* pLabelLength;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// Dialog to settings; false on Cancel or a label length that is no whole
// number (its box shown).
bool askkcore(kcoresettings& s);

}  // namespace vt
