#pragma once
// The dialog of xprestige.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xprestige.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TPrestigedlg : public TAskParametersForm {
 public:
  TPrestigedlg();
  forms::tedit* maxitf;
  forms::tcombobox* Methodf;
  void InputfnChange() override;  // "prest" + the input's file name
  void FormActivate() override {}
  void OkBtnClick() override;  // also refuses a maximum that is no integer
};

bool askprestige(prestigesettings& s);
// The command: the warning, the dialog, the run; lastoutput becomes the output name.
void runprestige();

}  // namespace vt
