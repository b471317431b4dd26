#pragma once
// Publishes the commands of every subsystem of the workbench, so their
// handlers run them. The program and the test driver both start with it.
#include "workbench/analysis/centrality/centralityhandlers.h"
#include "workbench/analysis/cohesion/cohesionhandlers.h"
#include "workbench/analysis/datamanagement/datamanagementhandlers.h"
#include "workbench/analysis/multivariate/scaling/scalinghandlers.h"
#include "workbench/analysis/multivariate/clustering/clusteringhandlers.h"
#include "workbench/analysis/multivariate/decomposition/decompositionhandlers.h"
#include "workbench/analysis/multivariate/tools/toolshandlers.h"
#include "workbench/analysis/ego/egohandlers.h"
#include "workbench/analysis/multivariate/proximities/proximitieshandlers.h"
#include "workbench/analysis/statistics/algebra/forms/algebrahandlers.h"
#include "workbench/analysis/statistics/dyadic/dyadichandlers.h"
#include "workbench/analysis/statistics/density/densityhandlers.h"
#include "workbench/analysis/statistics/models/modelshandlers.h"
#include "workbench/analysis/statistics/nodal/nodalhandlers.h"
#include "workbench/analysis/statistics/qap/qaphandlers.h"
#include "workbench/analysis/statistics/regression/regressionhandlers.h"
#include "workbench/analysis/subgroups/subgroupshandlers.h"
#include "workbench/editors/editorhandlers.h"
#include "workbench/exchange/exchangehandlers.h"
#include "workbench/shell/textcommands.h"

namespace vt {

inline void registerworkbenchcommands() {
  registercentralityhandlers();
  registercohesionhandlers();
  registerdatamanagementhandlers();
  registerclusteringhandlers();
  registeregohandlers();
  registerqaphandlers();
  registeralgebrahandlers();
  registerregressionhandlers();
  registernodalhandlers();
  registermodelshandlers();
  registerdyadichandlers();
  registerdensityhandlers();
  registerscalinghandlers();
  registerproximitieshandlers();
  registerdecompositionhandlers();
  registertoolshandlers();
  registersubgroupshandlers();
  registerexchangehandlers();
  registereditorhandlers();
  registertextcommands();
}

}  // namespace vt
