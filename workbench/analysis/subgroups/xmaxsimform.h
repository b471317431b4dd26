#pragma once
// The dialog of xmaxsim.h.
#include "platform/forms/controls.h"

namespace vt {

class TMaxsimDlg : public forms::tform {
 public:
  TMaxsimDlg();
  forms::tedit* InputFn;
  forms::tcombobox* Diagonal;
  forms::tedit* OutputFn;
  forms::tedit* PartitionFn;
  forms::tcombobox* DiagramType;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* PartitionFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
