#include "workbench/analysis/multivariate/decomposition/decompositionhandlers.h"

#include "workbench/analysis/multivariate/decomposition/vt_asymeigendecompositionform.h"
#include "workbench/analysis/multivariate/decomposition/xfactor.h"
#include "workbench/analysis/multivariate/decomposition/xsvd.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdecompositionhandlers() {
  // The runs set lastoutput; the menu table records each command and passes
  // on the default file.
  publishcommand("SVD1Click", nodataset([](TMainForm&) { runsvd(); }));
  publishcommand("Correspondence1Click", nodataset([](TMainForm&) { runcorrespondence(); }));
  publishcommand("FactorAnalysis1Click", nodataset([](TMainForm&) { runfactoranalysis(); }));
  publishcommand("EigenvectorsEigenvalues1Click", nodataset([](TMainForm&) { asymeigendecomposition().showmodal(); }));
}

}  // namespace vt
