#pragma once
// The dialog of vt_permute.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_permute.h"

namespace vt {

class TPermuteMatrix : public forms::tform {
 public:
  TPermuteMatrix();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* PermFn;
  forms::tbutton* PermBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tradiogroup* ApplyTo;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
  permutesettings settings() const;
};

TPermuteMatrix& permuteform();

}  // namespace vt
