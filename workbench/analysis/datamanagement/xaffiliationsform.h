#pragma once
// The dialog of xaffiliations.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xaffiliations.h"

namespace vt {

class TOldAffiliationsDlg : public forms::tform {
 public:
  TOldAffiliationsDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* Mode;
  forms::tcombobox* pmethod;
  forms::tcombobox* NormFn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void proposeoutput();
};

}  // namespace vt
