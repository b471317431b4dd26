#pragma once
// The two forms of vt_egonetcomposition.h; OK runs and the forms stay open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattributeform.h"
#include "workbench/analysis/ego/vt_egonetcomposition.h"

namespace vt {

class TEgoNetStrength : public tegoattributeform {
 public:
  TEgoNetStrength();
  forms::tradiogroup* WeightedTies;
  forms::tcheckbox* FilterAlters;
  forms::tgroupbox* FilterOptions;
  forms::tlabelededit* StdDeviations;
  forms::tradiobutton* AboveMean;
  forms::tradiobutton* BelowMean;

  void FilterAltersClick();  // the options follow the box
  egonetstrengthsettings settings() const;
};

class TEgoNetComposition : public tegoattributeform {
 public:
  TEgoNetComposition();
};

TEgoNetStrength& egonetstrengthform();
TEgoNetComposition& egonetcompositionform();

}  // namespace vt
