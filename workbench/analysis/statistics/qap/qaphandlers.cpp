#include "workbench/analysis/statistics/qap/qaphandlers.h"

#include "platform/system/files.h"
#include "workbench/analysis/statistics/qap/vt_qapcorr.h"
#include "workbench/analysis/statistics/qap/vt_qapcorrform.h"
#include "workbench/analysis/statistics/qap/vt_relationalxtabform.h"
#include "workbench/analysis/statistics/qap/xcompareprox.h"
#include "workbench/analysis/statistics/qap/xqapcorrold.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

void registerqaphandlers() {
  // QAP Correlation: the kept form, opened on the current folder; the menu
  // table records the command.
  publishcommand("QAPCorrelation2Click", nodataset([](TMainForm&) {
                   stddialogs().OpenDatasetDlg->initialdir = sys::currentfolder();
                   qapcorrdlg().showmodal();
                 }));
  // The older correlation hands the observed dataset on as the default file.
  publishcommand("QAPCorrelation1Click", [](TMainForm&) { return runqapcorrelationold(); });
  // The aggregate comparisons leave the last output as it was.
  publishcommand("Partition2Click", nodataset([](TMainForm&) { runcompareproxpartition(); }));
  publishcommand("OverlappingGroups1Click", nodataset([](TMainForm&) { runcompareproxoverlap(); }));
  publishcommand("QAPRelationalCrosstabs1Click", nodataset([](TMainForm&) { relationalxtabdlg().showmodal(); }));
}

}  // namespace vt
