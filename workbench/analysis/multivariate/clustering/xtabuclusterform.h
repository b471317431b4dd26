#pragma once
// The dialog of xtabucluster.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/clustering/xtabucluster.h"

namespace vt {

class TTabuSearch3Dlg : public forms::tform {
 public:
  TTabuSearch3Dlg();
  forms::tedit* InputFn;
  forms::tedit* NoClusters;
  forms::tcombobox* Correlation;
  forms::tcombobox* Diagonal;
  forms::tcombobox* Raw;
  forms::tedit* MaxIterations;
  forms::tedit* Penalty;
  forms::tedit* RandomStarts;
  forms::tedit* RandomSeed;
  forms::tedit* Output;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
