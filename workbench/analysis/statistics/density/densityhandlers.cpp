/*
 * Publishes two commands, wrapped in nodataset, that start the paired density comparison and the
 * density parameter comparison; neither uses the form it is handed.
 */
#include "workbench/analysis/statistics/density/densityhandlers.h"

#include "workbench/analysis/statistics/density/xcomparedensities.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdensityhandlers() {
  // Both write a log only.
  publishcommand("Pairedsamenodes1Click", nodataset([](TMainForm&) { runcomparedensitiespaired(); }));
  publishcommand("Independentdifferentnodes1Click", nodataset([](TMainForm&) { runcomparedensityparameter(); }));
}

}  // namespace vt
