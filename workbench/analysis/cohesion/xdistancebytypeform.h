#pragma once
// The dialog of xdistancebytype.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xdistancebytype.h"

namespace vt {

class TConnectionsDlg : public forms::tform {
 public:
  TConnectionsDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tcombobox* TypeData;
  forms::tcombobox* NearnessTrans;
  forms::tedit* AttFactor;
  forms::tedit* Output;
  forms::tbutton* OutputBrowse;
  forms::tedit* pFreqFn;
  forms::tbutton* pFreqFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
