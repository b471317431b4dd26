/*
 * Binds the menu commands of the multivariate tools to the code they run, by publishing a handler
 * under each command name. Every handler is a small function wrapped by nodataset; it ignores the
 * main form it is handed and either shows a dialog modally or calls a run function directly. The
 * dialogs come from accessor calls made inside the handlers, so publishing the commands does not
 * ask for a dialog.
 */
#include "workbench/analysis/multivariate/tools/toolshandlers.h"

#include "workbench/analysis/multivariate/tools/vt_consensusform.h"
#include "workbench/analysis/multivariate/tools/xcircledistanceform.h"
#include "workbench/analysis/multivariate/tools/xcorrcolsform.h"
#include "workbench/analysis/multivariate/tools/xexperimental.h"
#include "workbench/analysis/multivariate/tools/xfrequenciesform.h"
#include "workbench/analysis/multivariate/tools/xprofitform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registertoolshandlers() {
  // The menu table records the command.
  publishcommand("ConsensusAnalysis1Click", nodataset([](TMainForm&) { consensusform().showmodal(); }));
  publishcommand("Profit1Click", nodataset([](TMainForm&) { profitdlg().showmodal(); }));
  publishcommand("SphericaldistancesfromGISGPScoordinates1Click",
                 nodataset([](TMainForm&) { circledistancedlg().showmodal(); }));
  publishcommand("Correlationsamongcolumnsacrossdatasets1Click",
                 nodataset([](TMainForm&) { corrcolsform().showmodal(); }));
  publishcommand("Frequencies1Click", nodataset([](TMainForm&) { frequenciesdlg().showmodal(); }));
  publishcommand("Countcombinations1Click", nodataset([](TMainForm&) { countcombinationsdlg().showmodal(); }));
  // The experimental routines leave their dataset in lastoutput.
  publishcommand("Clean1Click", nodataset([](TMainForm&) { runlookforbaddata(); }));
  // These run functions are called straight away, with no dialog shown from here and no result
  // looked at.
  publishcommand("MakeSample1Click", nodataset([](TMainForm&) { runmakesample(); }));
  publishcommand("MakeSequence1Click", nodataset([](TMainForm&) { runmakesequence(); }));
  publishcommand("InternalMeasures1Click", nodataset([](TMainForm&) { runinternalmeasures(); }));
  publishcommand("MakeExecSample1Click", nodataset([](TMainForm&) { runmakeexecsample(); }));
}

}  // namespace vt
