#include "workbench/analysis/ego/egohandlers.h"

#include "workbench/analysis/ego/vt_changecommandsform.h"
#include "workbench/analysis/ego/vt_cssbrokerageform.h"
#include "workbench/analysis/ego/vt_egochangeform.h"
#include "workbench/analysis/ego/vt_egonetcompositionform.h"
#include "workbench/analysis/ego/vt_egonetdensityform.h"
#include "workbench/analysis/ego/vt_egonethomophilyform.h"
#include "workbench/analysis/ego/vt_honestbrokerindexform.h"
#include "workbench/analysis/ego/vt_ictform.h"
#include "workbench/analysis/ego/vt_longitudinalbrokerform.h"
#include "workbench/analysis/ego/vt_structuralholes.h"
#include "workbench/analysis/ego/vt_targetedegodensityform.h"
#include "workbench/analysis/ego/vt_structuralholesform.h"
#include "workbench/analysis/ego/xbrokerage.h"
#include "workbench/analysis/ego/xegonetmeasures.h"
#include "workbench/analysis/ego/xstructuralholes.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registeregohandlers() {
  // Network > Ego Networks > Structural Holes: the kept form; it records nothing.
  publishcommand("StructuralHoles2Click", nodataset([](TMainForm&) { structuralholesform().showmodal(); }));
  // Network > Ego Networks > Egonet basic measures: the older shape; the table row passes on lastoutput.
  publishcommand("Density2Click", nodataset([](TMainForm&) { runegonetmeasures(); }));
  // No menu item: run by name from the recent-commands box.
  publishcommand("StructuralHoles1Click", nodataset([](TMainForm&) { runstructuralholesold(""); }));
  // Network > Ego Networks > Longitudinal and Network > Extras: the two-period change forms.
  publishcommand("EgonetChange1Click", nodataset([](TMainForm&) { egonetchangeform().showmodal(); }));
  publishcommand("EgonetUndirectedTriadChange1Click",
                 nodataset([](TMainForm&) { egonetundirtriadchangeform().showmodal(); }));
  publishcommand("EgonetUndirectedTriadChangewithattributes1Click",
                 nodataset([](TMainForm&) { undirtriadchangewithattributesform().showmodal(); }));
  // Network > Ego Networks > G&F Brokerage roles: the older shape; the table row passes on lastoutput.
  publishcommand("Brokerage1Click", nodataset([](TMainForm&) { runbrokerageroles(); }));
  // Network > Ego Networks > Honest Broker > Honest broker index: the kept form; OK runs, the form stays open.
  publishcommand("Honestbrokerindex1Click", nodataset([](TMainForm&) { honestbrokerindexform().showmodal(); }));
  // Network > Ego Networks > Egonet Density: the kept form; OK runs, the form stays open.
  publishcommand("EgonetDensity1Click", nodataset([](TMainForm&) { egonetdensityform().showmodal(); }));
  // Network > Ego Networks > Egonet Homophily: the kept form; OK runs, the form stays open.
  publishcommand("EgonetHomophily1Click", nodataset([](TMainForm&) { egonethomophilyform().showmodal(); }));
  // Network > Ego Networks > Concentration (hidden): the kept form; OK runs, the form stays open.
  publishcommand("Concentration1Click", nodataset([](TMainForm&) { targetedegodensityform().showmodal(); }));
  // Network > Ego Networks > Egonet Composition: the kept forms; OK runs, the form stays open.
  publishcommand("EgonetStrength1Click", nodataset([](TMainForm&) { egonetstrengthform().showmodal(); }));
  publishcommand("EgonetComposition1Click", nodataset([](TMainForm&) { egonetcompositionform().showmodal(); }));
  // Network > Ego Networks > CSS Brokerage: the kept form; OK runs, the form stays open.
  publishcommand("CSSBrokerage1Click", nodataset([](TMainForm&) { cssbrokerageform().showmodal(); }));
  // Network > Ego Networks > Honest Broker > Longitudinal and Longitudinal > Brokerage elasticity: the kept
  // forms; OK runs, then the form closes.
  publishcommand("Longitudinal1Click", nodataset([](TMainForm&) { honestbrokerlongform().showmodal(); }));
  publishcommand("Brokerageelasticity1Click", nodataset([](TMainForm&) { brokerageelasticityform().showmodal(); }));
  // Network > Extras > Change Models > ICT and Data > Random > Individual Change Simulator: the kept forms;
  // a refused input keeps them open.
  publishcommand("ICTIndividualChangeTendencies1Click", nodataset([](TMainForm&) { ictform().showmodal(); }));
  publishcommand("IndividualChangeSimulator1Click",
                 nodataset([](TMainForm&) { individualchangesimulatorform().showmodal(); }));
  publishcommand("OhFenwyx1Click", nodataset([](TMainForm&) { triadchangewithattributespermtestform().showmodal(); }));
  // Network > Trajectories and Transform > Moving Windows, Egotize, Build tie change matrices: the kept
  // forms; OK runs, then the form closes.
  publishcommand("Trajectories1Click", nodataset([](TMainForm&) { trajectoriesform().showmodal(); }));
  publishcommand("Buildtiechangematrices1Click", nodataset([](TMainForm&) { tiechangematricesform().showmodal(); }));
  publishcommand("MovingWindows1Click", nodataset([](TMainForm&) { movingwindowsform().showmodal(); }));
  publishcommand("Egotize1Click", nodataset([](TMainForm&) { egotizeform().showmodal(); }));
}

}  // namespace vt
