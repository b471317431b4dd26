#pragma once
// The dialog of vt_unpack.h, made for each run.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_unpack.h"

namespace vt {

class TUnPackDlg : public forms::tform {
 public:
  TUnPackDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* WhichRels;
  forms::tbutton* WhichRelsL;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
