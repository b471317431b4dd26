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
  forms::tbutton* SpeedButton1;
  forms::tedit* Output;
  forms::tbutton* SpeedButton2;
  forms::tlabel* Label3;
  forms::tcombobox* SymMethod;
  forms::tlabel* Label4;
  forms::tcombobox* MissMethStr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  void OKBtnClick();  // refuses a method text that names no method
};

}  // namespace vt
