#include "workbench/analysis/multivariate/tools/toolshandlers.h"

#include "workbench/analysis/multivariate/tools/vt_consensusform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registertoolshandlers() {
  // The menu table records the command.
  publishcommand("ConsensusAnalysis1Click", nodataset([](TMainForm&) { consensusform().showmodal(); }));
}

}  // namespace vt
