#pragma once
// The dialog of vt_reverse.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_reverse.h"

namespace vt {

class TReverseValues : public forms::tform {
 public:
  TReverseValues();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tradiogroup* xDiagonals;
  forms::tradiogroup* yDiagonals;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
  reversesettings settings() const;
};

TReverseValues& reverseform();

}  // namespace vt
