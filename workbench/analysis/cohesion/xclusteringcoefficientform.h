#pragma once
// The dialog of xclusteringcoefficient.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xclusteringcoefficient.h"

namespace vt {

class TclusteringcoefficientDlg : public forms::tform {
 public:
  TclusteringcoefficientDlg();
  forms::tlabel* pifnLabel;
  forms::tedit* pifn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* pofnLabel;
  forms::tedit* pofn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* BitBtn1;  // help
  forms::tbutton* BitBtn2;  // OK
  forms::tbutton* BitBtn3;  // Cancel
};

}  // namespace vt
