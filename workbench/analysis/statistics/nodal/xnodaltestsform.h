#pragma once
// The dialogs of xnodaltests.h: the ANOVA's and the t-test's, the same
// fields (the t-test's inside a group box), moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/nodal/xnodaltests.h"

namespace vt {

class TNodalTestDialog : public forms::tform {
 public:
  TNodalTestDialog(nodaltest which);
  nodaltest which;
  forms::tedit* InputY;
  forms::tbutton* SpeedButton2;
  forms::tedit* InputX;
  forms::tbutton* SpeedButton3;
  forms::tedit* NoPerms;
  forms::tedit* RSeed;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TAnovaDialog : public TNodalTestDialog {
 public:
  TAnovaDialog() : TNodalTestDialog(nodaltest::anova) {}
};

class TTTestDialog : public TNodalTestDialog {
 public:
  TTTestDialog() : TNodalTestDialog(nodaltest::ttest) {}
};

}  // namespace vt
