#pragma once
// The dialog of vt_denvar.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_denvar.h"

namespace vt {

class TDenVar : public forms::tform {
 public:
  TDenVar();
  forms::tgroupbox* InputFilesGroup;
  forms::tlabelededit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabelededit* OutputFn;
  forms::tbutton* OutputFnBrowse;  // no action
  forms::tgroupbox* OptionsGroup;
  forms::tlabelededit* GridSize;
  forms::tlabelededit* NumSamples;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-denvar"
  // Refuses, with a message and the form kept open, counts that are not
  // whole numbers, a grid below 2 or beyond the network, an unreadable input.
  void OkBtnClick();
};

TDenVar& denvarform();

}  // namespace vt
