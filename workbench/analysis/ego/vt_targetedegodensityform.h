#pragma once
// The form of vt_targetedegodensity.h; OK runs and the form stays open.
#include "workbench/analysis/ego/egoattributeform.h"
#include "workbench/analysis/ego/vt_targetedegodensity.h"

namespace vt {

class TTargetedEgoDensity : public tegoattributeform {
 public:
  TTargetedEgoDensity();
};

TTargetedEgoDensity& targetedegodensityform();

}  // namespace vt
