#include "workbench/analysis/multivariate/proximities/proximitieshandlers.h"

#include "workbench/analysis/multivariate/proximities/xdissimilarities.h"
#include "workbench/analysis/multivariate/proximities/xdissimilaritiesform.h"
#include "workbench/analysis/multivariate/proximities/xsim.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerproximitieshandlers() {
  // Older shapes: the dialog made and freed by each run; the menu table
  // records the command.
  publishcommand("Similarities1Click", nodataset([](TMainForm&) { runsimilarities(); }));
  publishcommand("Dissimilatities1Click", nodataset([](TMainForm&) { runolddissimilarities(); }));
  // The kept dialog, whose OK runs the command.
  publishcommand("Dissimilarities1Click", nodataset([](TMainForm&) { dissimilaritiesdlg().showmodal(); }));
  publishcommand("test2Click", nodataset([](TMainForm&) { dissimilaritiesdlg().showmodal(); }));
}

}  // namespace vt
