#include "workbench/analysis/multivariate/clustering/clusteringhandlers.h"

#include "workbench/analysis/multivariate/clustering/vt_mocadlgform.h"
#include "workbench/analysis/multivariate/clustering/xhierarchical.h"
#include "workbench/analysis/multivariate/clustering/xtabucluster.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerclusteringhandlers() {
  // The menu table records each command and passes on the default file.
  publishcommand("Hierarchical1Click", nodataset([](TMainForm&) { runhierarchicalclustering(); }));
  publishcommand("Optimization1Click", nodataset([](TMainForm&) { runtabuclustering(); }));
  publishcommand("Clusteradequacy1Click", nodataset([](TMainForm&) { mocadlg().showmodal(); }));
}

}  // namespace vt
