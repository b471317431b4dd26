#pragma once
// The dialog of xsymmetrize.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xsymmetrize.h"

namespace vt {

// The command: dialog, then one run; each matrix number goes to memo when given.
void runsymmetrize(forms::tmemo* memo);
// Dialog to settings; false on Cancel.
bool asksymmetrize();
// The run on the current settings; true when the output was saved.
bool symmetrizedataset(const symmetrizesettings& s, forms::tmemo* memo);

class TSymmetrizeDlg : public forms::tform {
 public:
  TSymmetrizeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* Output;
  forms::tbutton* OutputBrowse;
  forms::tlabel* SymMethodLabel;
  forms::tcombobox* SymMethod;
  forms::tlabel* MissMethStrLabel;
  forms::tcombobox* MissMethStr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  void OKBtnClick();  // refuses a method text that names no method
};

}  // namespace vt
