#pragma once
// The dialog of vt_freemanbetweenness.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_freemanbetweenness.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TFreeBetweenDlg : public forms::tform {
 public:
  TFreeBetweenDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void InputFnChange();  // Output := bare input name + "-bet"
};

class Taskedgebetweenness : public Taskparamvtform {
 public:
  Taskedgebetweenness();
  forms::tlabel* phierLabel;
  forms::tcombobox* phier;
};

}  // namespace vt
