#pragma once
// The Cluster adequacy command: its dialog, and its run (vt_mocadlg.cpp)
// over the measures of kernels/cluster/clusteradequacy.h.
#include "platform/forms/controls.h"

namespace vt {

// The form of Tools > Cluster Analysis > Cluster adequacy, made once.
class TMocaDlg : public forms::tform {
 public:
  TMocaDlg();
  forms::tgroupbox* FilesGroup;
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
