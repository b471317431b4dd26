#pragma once
// The dialog of xinfluence.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xinfluence.h"

namespace vt {

class TInfluenceDlg : public forms::tform {
 public:
  TInfluenceDlg();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* CompMethodLabel;
  forms::tcombobox* CompMethod;
  forms::tlabel* AttFactorLabel;
  forms::tedit* AttFactor;
  forms::tlabel* DivideLabel;
  forms::tcombobox* Divide;
  forms::tlabel* OutputLabel;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tlabel* outputvecLabel;
  forms::tedit* outputvec;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
