#include "workbench/analysis/ego/vt_targetedegodensityform.h"

#include "workbench/shell/vtcommandframe.h"

namespace vt {

TTargetedEgoDensity::TTargetedEgoDensity()
    : tegoattributeform("TTargetedEgoDensity", "Egonet Concentration", "Output Strength Dataset:", "-Concentration",
                        0) {
  finish(4050, [this] { runtargetedegodensity(commonsettings()); });
}

TTargetedEgoDensity& targetedegodensityform() { return keptform<TTargetedEgoDensity>(); }

}  // namespace vt
