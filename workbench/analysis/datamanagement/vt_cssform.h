#pragma once
// The form of vt_css.h: its controls, moved to and from the settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_css.h"

namespace vt {

class TCss : public forms::tform {
 public:
  TCss();
  forms::tedit* InputNetFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcombobox* Method;
  forms::tcheckbox* DichBox;
  forms::tedit* CutoffValue;
  forms::tradiogroup* MatchMethod;
  forms::tcheckbox* ComputeAccuracy;
  forms::tcheckbox* DiagonalValid;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  csssettings settings() const;
  void OKBtnClick();
  void run();
};

TCss& cssform();

}  // namespace vt
