#pragma once
// The dialog of xinfluence.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xinfluence.h"

namespace vt {

class TInfluenceDlg : public forms::tform {
 public:
  TInfluenceDlg();
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* Label2;
  forms::tcombobox* CompMethod;
  forms::tlabel* Label3;
  forms::tedit* AttFactor;
  forms::tlabel* Label4;
  forms::tcombobox* Divide;
  forms::tlabel* Label5;
  forms::tedit* Output;
  forms::tbutton* SpeedButton3;
  forms::tlabel* Label6;
  forms::tedit* outputvec;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
