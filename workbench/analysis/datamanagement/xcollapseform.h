#pragma once
// The dialog of xcollapse.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xcollapse.h"

namespace vt {

class TCollapseDlg : public forms::tform {
 public:
  TCollapseDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tcombobox* AggMethod;
  forms::tcombobox* Diagonal;
  forms::tmemo* Input;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();  // refuses an aggregating operation that names none
};

}  // namespace vt
