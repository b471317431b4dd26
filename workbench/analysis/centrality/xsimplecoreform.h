#pragma once
// The dialog of xsimplecore.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xsimplecore.h"

namespace vt {

class TSimpleCoreDlg : public forms::tform {
 public:
  TSimpleCoreDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* TypeData;
  forms::tcombobox* Algorithm;
  forms::tedit* Density;
  forms::tedit* MaxIterations;
  forms::tedit* PopulationSize;
  forms::tedit* OutputPar;
  forms::tbutton* SpeedButton2;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
