#include "workbench/analysis/statistics/nodal/nodalhandlers.h"

#include "workbench/analysis/statistics/nodal/xnodaltests.h"
#include "workbench/analysis/statistics/nodal/xunivariate.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registernodalhandlers() {
  // The menu-less handler runs the same command; each records its own name.
  publishcommand("Univariate1Click", nodataset([](TMainForm&) { rununivariate(); }));
  publishcommand("Statistics1Click", nodataset([](TMainForm&) { rununivariate(); }));
  // Both hand their (empty) dataset name on as the default file.
  publishcommand("Anova1Click", [](TMainForm&) { return runanova(""); });
  publishcommand("TTest1Click", [](TMainForm&) { return runttest(""); });
}

}  // namespace vt
