#pragma once
// The form of vt_prospectslevers.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_prospectslevers.h"

namespace vt {

class TProspectsAndLevers : public forms::tform {
 public:
  TProspectsAndLevers();
  forms::tlabelededit* InputNetFn;
  forms::tlabelededit* InputAttrFn;
  forms::tlabel* DimensionLabel;
  forms::tcombobox* Dimension;
  forms::tlabel* ValueLabel;
  forms::tcombobox* DimensionValue;
  forms::tlabelededit* OutputFn;
  forms::tradiogroup* Direction;
  forms::tradiogroup* model;
  forms::tbutton* InputNetFnBrowse;
  forms::tbutton* InputAttrFnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void fillvalues();  // the attribute dataset's column or row labels
  void modelClick();  // the two models not built answer so and go back
  void OKBtnClick();
  prospectsleverssettings settings() const;
};

TProspectsAndLevers& prospectsleversform();

}  // namespace vt
