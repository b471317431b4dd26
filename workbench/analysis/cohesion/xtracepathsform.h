#pragma once
// The dialog of xtracepaths.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xtracepaths.h"

namespace vt {

class TTracePaths : public forms::tform {
 public:
  TTracePaths();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* FromNode;
  forms::tcombobox* ToNode;
  forms::tradiogroup* PathType;
  forms::tgroupbox* CutoffBox;
  forms::tedit* pCutoff;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  // Both node boxes from the input's row labels; emptied (clear) when the
  // header is not that of a square matrix.
  void fillnodes(bool clear);
  tracepathssettings settings() const;
};
// The form, made at its first use and kept with its answers.
TTracePaths& tracepathsform();

}  // namespace vt
