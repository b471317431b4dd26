#pragma once
// The dialog of xgeodesicequiv.h.
#include "platform/forms/controls.h"

namespace vt {

class TGeodesicDlg : public forms::tform {
 public:
  TGeodesicDlg();
  forms::tedit* InputFn;
  forms::tcombobox* TypeData;
  forms::tedit* OutputM;
  forms::tedit* OutputPar;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputMBrowse;
  forms::tbutton* OutputParBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
