#pragma once
// The dialog of xjoincount.h: the base form's Inputfn holds the network.
#include "core/general/ucommon.h"
#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class Tjointcountdlg : public Taskparameters1dlg {
 public:
  Tjointcountdlg();
  forms::tedit* Attribute;
  forms::tbutton* SpeedButton1;
  forms::tedit* NumPerms;
  forms::tcombobox* DiagValid;
  forms::tedit* RandomSeed;

  void SpeedButton1Click();
};

// The dialog to the settings; true to run, false on Cancel.
bool askjoincount();

}  // namespace vt
