#pragma once
// The dialog of xolddiagonal.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xolddiagonal.h"

namespace vt {

class TDiagonalDlg : public forms::tform {
 public:
  TDiagonalDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* NewVal;
  forms::tedit* OutputM;
  forms::tbutton* OutputMBtn;
  forms::tedit* OutputD;
  forms::tbutton* OutputDBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
