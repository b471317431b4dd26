#pragma once
// The dialog of ximportdl.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/ximportdl.h"

namespace vt {

class TImportdldlg : public forms::tform {
 public:
  TImportdldlg();
  forms::tlabel* Label7;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* Label1;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* Label2;
  forms::tcombobox* OutputType;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::topendialog* OpenDialog1;

  void OKBtnClick();     // OK only when the input file exists
  void InputFnChange();  // output := the input's bare name
  void InputFnExit();    // the same, or with full path names the input path without extension
  void SpeedButton1Click();
  void SpeedButton2Click();
};

// The dialog: 0 OK (the settings hold the answers), 1 cancelled or no input file.
smallint askimportdl();
// Everything after the dialog, from the settings; progress lines go to memo
// when there is one. 0 when the dataset was written (it becomes lastoutput),
// else 11 header, 22 header file not saved, 33 data.
smallint importdlfile(forms::tmemo* memo);
// askimportdl, then importdlfile.
void runimportdl(forms::tmemo* memo);

}  // namespace vt
