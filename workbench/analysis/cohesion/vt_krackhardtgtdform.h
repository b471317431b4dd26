#pragma once
// The dialog of vt_krackhardtgtd.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_krackhardtgtd.h"

namespace vt {

class Tkrackhardtgtddlg : public forms::tform {
 public:
  Tkrackhardtgtddlg();
  forms::tgroupbox* ParametersGroup;
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* outputfnLabel;
  forms::tedit* outputfn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* MeasuresLabel;
  forms::tlistbox* CheckListBox1;  // a chosen item is a checked measure
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output name becomes the input's bare name + "-GTD"
  void OKBtnClick();     // runs when the input exists; otherwise the form stays open
  gtdsettings settings() const;
};

Tkrackhardtgtddlg& krackhardtgtdform();

}  // namespace vt
