#include "workbench/analysis/statistics/regression/regressionhandlers.h"

#include "workbench/analysis/statistics/regression/xmrqapdekkersemipartial.h"
#include "workbench/analysis/statistics/regression/xmrqapmissing.h"
#include "workbench/analysis/statistics/regression/xmrqappartial.h"
#include "workbench/analysis/statistics/regression/xnoderegression.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerregressionhandlers() {
  // The menu table passes lastoutput on after the Y-permutation command.
  publishcommand("QAPRegressionwmissing1Click", nodataset([](TMainForm&) { runmrqapmissing(); }));
  publishcommand("FullPartialling1Click", nodataset([](TMainForm&) { runmrqapfullpartial(); }));
  publishcommand("DekkerPartialling1Click", nodataset([](TMainForm&) { runmrqapsemipartial(); }));
  publishcommand("NewSemiPartiallingMRQAP1Click", nodataset([](TMainForm&) { runmrqapdekker(); }));
  // Node-level: the dependent dataset becomes the default file.
  publishcommand("Regression2Click", [](TMainForm&) { return runnoderegression(); });
}

}  // namespace vt
