#pragma once
// The dialogs of vt_pooling.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_pooling.h"

namespace vt {

class TPooledDlg : public forms::tform {
 public:
  TPooledDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcombobox* Method;
  forms::tcombobox* SelfLoops;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TCssDialog : public forms::tform {
 public:
  TCssDialog();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* MMethod;
  forms::tedit* WhichSlice;
  forms::tedit* TThreshold;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void enablemethodboxes();  // the slice box for Slice, the threshold for Consensus
};

}  // namespace vt
