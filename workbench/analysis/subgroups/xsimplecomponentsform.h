#pragma once
// The dialog of xsimplecomponents.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xsimplecomponents.h"

namespace vt {

class TComponentsDlg : public forms::tform {
 public:
  TComponentsDlg();
  forms::tedit* InputFn;
  forms::tcombobox* Kind;
  forms::tedit* MinSize;
  forms::tedit* OutputSets;
  forms::tedit* OutputPar;
  forms::tedit* pmcvfn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// Dialog to settings: true on OK, false on Cancel or a minimum size
// that is no 16-bit whole number (its box shown, the setting then 0).
bool asksimplecomponents(simplecomponentssettings& s);

}  // namespace vt
