#pragma once
// The dialog of vt_mocadlg.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/clustering/vt_mocadlg.h"

namespace vt {

// The form of Tools > Cluster Analysis > Cluster adequacy, made once.
class TMocaDlg : public forms::tform {
 public:
  TMocaDlg();
  forms::tgroupbox* GroupBox1;
  forms::tedit* InputFn;
  forms::tedit* PartFn;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();  // runs when the input's header exists, else stays open
  // The command on the boxes' names; true when the result was saved.
  bool runmoca();
};

TMocaDlg& mocadlg();

}  // namespace vt
