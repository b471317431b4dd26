#include "workbench/analysis/statistics/models/modelshandlers.h"

#include "workbench/analysis/statistics/models/xanovadensity.h"
#include "workbench/analysis/statistics/models/xcontingency.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registermodelshandlers() {
  publishcommand("CategoricalAttributes1Click", nodataset([](TMainForm&) { runanovadensity(); }));
  // The contingency tables leave the network as the last output; the menu
  // table passes it on.
  publishcommand("RCTanalysis1Click", nodataset([](TMainForm&) { runrelationalcontingency(); }));
  publishcommand("LogLinear1Click", nodataset([](TMainForm&) { runrelationalcontingency(); }));
  publishcommand("Symmetricdata2attributes1Click", nodataset([](TMainForm&) { runrctsymmetric2attrib(); }));
}

}  // namespace vt
