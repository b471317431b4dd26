#pragma once
// The dialog of vt_components.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_components.h"

namespace vt {

class TbComponents : public forms::tform {
 public:
  TbComponents();
  forms::tgroupbox* FilesGroup;
  forms::tlabelededit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tlabelededit* PartFn;
  forms::tbutton* PartFnBrowse;
  forms::tradiogroup* Method;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the partition's name becomes the input's bare name + "-comppart"
  void OKBtnClick();     // runs when the input exists; otherwise says so and stays open
  componentssettings settings() const;
};

TbComponents& componentsform();

}  // namespace vt
