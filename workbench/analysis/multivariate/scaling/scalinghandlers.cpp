#include "workbench/analysis/multivariate/scaling/scalinghandlers.h"

#include "workbench/analysis/multivariate/scaling/xmetricmds.h"
#include "workbench/analysis/multivariate/scaling/xnonmetricmds.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerscalinghandlers() {
  // The run sets lastoutput; the menu table passes it on (the hidden
  // handler records nothing).
  publishcommand("NonMetric1Click", nodataset([](TMainForm&) { runnonmetricmds(); }));
  publishcommand("NewNonMetricMDS1Click", nodataset([](TMainForm&) { runnonmetricmds(); }));
  publishcommand("Metric2Click", nodataset([](TMainForm&) { runmetricmds(); }));
  publishcommand("Viewer1Click", nodataset([](TMainForm&) { scatterplotviewer().show(); }));
  // A viewer already open (from Viewer, or after a scaling run) cannot
  // become modal: it comes forward with what it now holds.
  publishcommand("Scatterplot2Click", nodataset([](TMainForm&) {
                   TScatterPlotViewerDlg& v = scatterplotviewer();
                   if (!v.showing()) {
                     v.showmodal();
                     return;
                   }
                   v.pDrawButtonClick();
                   v.show();
                 }));
}

}  // namespace vt
