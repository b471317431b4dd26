/*
 * Declares a form with public control pointers: its four edit boxes match the four strings in
 * brokeragesettings, and its combo box matches the method number there.
 */
#pragma once
// The dialog of xbrokerage.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/xbrokerage.h"

namespace vt {

class TBrokerageDlg : public forms::tform {
 public:
  TBrokerageDlg();
  forms::tedit* InputFn;
  forms::tcombobox* methodf;
  forms::tedit* PartF;
  forms::tedit* Relativefn;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
