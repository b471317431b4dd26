#pragma once
// The dialog of xcliques.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xcliques.h"

namespace vt {

class TCliqueDlg : public forms::tform {
 public:
  TCliqueDlg();
  forms::tedit* InputFn;
  forms::tedit* MinSize;
  forms::tcombobox* Analyse;
  forms::tedit* OutputClique;
  forms::tedit* OutputCo;
  forms::tedit* OutputPar;
  forms::tedit* OutputProx;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
