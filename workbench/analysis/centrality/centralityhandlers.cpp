#include "workbench/analysis/centrality/centralityhandlers.h"

#include <string>

#include "core/general/ucommon.h"
#include "workbench/analysis/centrality/vt_freemanbetweenness.h"
#include "workbench/analysis/centrality/vt_fragmentationform.h"
#include "workbench/analysis/centrality/vt_groupcentralityform.h"
#include "workbench/analysis/centrality/vt_groupdegreeoptimizeform.h"
#include "workbench/analysis/centrality/vt_bonacichpowerform.h"
#include "workbench/analysis/centrality/vt_halvardform.h"
#include "workbench/analysis/centrality/vt_hubsauthoritiesform.h"
#include "workbench/analysis/centrality/vt_multiplecentralityform.h"
#include "workbench/analysis/centrality/vt_politicalindependenceform.h"
#include "workbench/analysis/centrality/vt_projectnetworkform.h"
#include "workbench/analysis/centrality/vt_prospectsleversform.h"
#include "workbench/analysis/centrality/x2modecoreperipheryform.h"
#include "workbench/analysis/centrality/xcloseness.h"
#include "workbench/analysis/centrality/xcoreness.h"
#include "workbench/analysis/centrality/xsimplecore.h"
#include "workbench/analysis/centrality/xdegree.h"
#include "workbench/analysis/centrality/xeigenvector.h"
#include "workbench/analysis/centrality/xflowbetweenness.h"
#include "workbench/analysis/centrality/xinfluence.h"
#include "workbench/analysis/centrality/xinformation.h"
#include "workbench/analysis/centrality/xmultiplecentralityold.h"
#include "workbench/analysis/centrality/vt_inducedcentralityform.h"
#include "workbench/analysis/centrality/vt_twomodecentralityform.h"
#include "workbench/analysis/centrality/vt_weightedbetweennessform.h"
#include "workbench/analysis/centrality/xhierarchicalreductionform.h"
#include "workbench/analysis/centrality/xreachcentralityform.h"
#include "workbench/analysis/centrality/xprestigeform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

std::string& degreehandoffname() {
  static std::string name;
  return name;
}

void registercentralityhandlers() {
  // Network > Centrality and Power > Degree: the older shape, dialog shown again after an input error.
  // The name handed over is the one the CATREGE item keeps for it (empty until then).
  publishcommand("Degree1Click", nodataset([](TMainForm&) { rundegreecentrality(degreehandoffname()); }));
  // Network > Centrality and Power > Eigenvector: the input name typed last goes back to the shell.
  publishcommand("Eigenvector1Click", [](TMainForm&) {
    std::string name;
    runeigenvectorcentrality(name);
    return name;
  });
  // Network > Centrality and Power > Multiple Measures (old): the output goes to lastoutput.
  publishcommand("MultipleMeasures1Click", nodataset([](TMainForm&) { runmultiplecentralityold(); }));
  // Network > Centrality and Power > Multiple Measures: the kept form.
  publishcommand("MultipleMeasuresNew1Click", nodataset([](TMainForm&) { multiplecentralityform().showmodal(); }));
  // Network > Extras > Halvard's multiple eigenvector: the kept form; no log.
  publishcommand("Halvardsmultipleeigenvector1Click", nodataset([](TMainForm&) { halvardform().showmodal(); }));
  // Network > Centrality and Power > Flow Betweenness and Information: the input name goes back to the shell.
  publishcommand("FlowBetweenness1Click", [](TMainForm&) {
    std::string name;
    runflowbetweenness(name);
    return name;
  });
  publishcommand("Information1Click", [](TMainForm&) {
    std::string name;
    runinformationcentrality(name);
    return name;
  });
  // Hubbell/Katz influence (Hubbell1Click has no menu item): the dyadic output goes to lastoutput.
  publishcommand("Katz1Click", nodataset([](TMainForm&) { runinfluence(); }));
  publishcommand("Hubbell1Click", nodataset([](TMainForm&) { runinfluence(); }));
  // Bonacich power, hubs and authorities, proximal betweenness: the kept forms.
  publishcommand("Power1Click", nodataset([](TMainForm&) { bonacichpowerform().showmodal(); }));
  publishcommand("HubsAuthorities1Click", nodataset([](TMainForm&) { hubsauthoritiesform().showmodal(); }));
  publishcommand("ProximalBetweenness2Click", nodataset([](TMainForm&) { proximalbetweennessform().showmodal(); }));
  // Network > Core/Periphery > Continuous: the input name goes to lastoutput.
  publishcommand("Coreness1Click", nodataset([](TMainForm&) { runcontinuouscoreness(); }));
  // Network > Core/Periphery > Categorical: the input name goes back to the shell.
  publishcommand("Partition1Click", [](TMainForm&) {
    std::string name = lastoutput;
    runsimplecoreperiphery(name);
    return name;
  });
  // Network > Centrality and Power > Fragmentation: the kept form.
  publishcommand("Fragmentation1Click", nodataset([](TMainForm&) { fragmentationcentralityform().showmodal(); }));
  // Network > Group Centrality > Measure: the kept form.
  publishcommand("Test1Click", nodataset([](TMainForm&) { groupcentralityform().showmodal(); }));
  // Network > Group Centrality > Optimize: the older shape, its dialog made on each run.
  publishcommand("Find1Click", nodataset([](TMainForm&) { rungroupdegreeoptimize(); }));
  // Network > Extras > Project network analysis: the kept form.
  publishcommand("Projectnetworkanalysis1Click", nodataset([](TMainForm&) { projectnetworkform().showmodal(); }));
  // Induced centrality, total centrality decomposition, the weighted betweenness and 2-mode centrality: the kept forms.
  publishcommand("Contribution1Click", nodataset([](TMainForm&) { contributioncentralityform().showmodal(); }));
  publishcommand("otalCentralitydecomposition1Click", nodataset([](TMainForm&) { totalcentralityform().showmodal(); }));
  publishcommand("DistanceWeightedBetweenness1Click",
                 nodataset([](TMainForm&) { distweightedbetweennessform().showmodal(); }));
  publishcommand("AttributeWeightedBetweenness1Click",
                 nodataset([](TMainForm&) { attribweightedbetweennessform().showmodal(); }));
  publishcommand("N2ModeCentrality1Click", nodataset([](TMainForm&) { twomodecentralityform().showmodal(); }));
  publishcommand("N2ModeCentrality2Click", nodataset([](TMainForm&) { twomodecentralityform().showmodal(); }));
  // Reach centrality and hierarchical reduction: the older shape, the dialog made on each run; the
  // reduction leaves its nested sets in lastoutput.
  publishcommand("Reachcentrality1Click", nodataset([](TMainForm&) { runreachcentrality(); }));
  publishcommand("HierarchicalReduction1Click", nodataset([](TMainForm&) { runhierarchicalreduction(); }));
  // Network > Extras > Political Independence (PLI), PLI 2.0 (by name only), Prospects & Levers: the kept forms.
  publishcommand("Corvathpower1Click", nodataset([](TMainForm&) { corvathpowerform().showmodal(); }));
  publishcommand("PLI21Click", nodataset([](TMainForm&) { pli2form().showmodal(); }));
  publishcommand("ProspectsLevers1Click", nodataset([](TMainForm&) { prospectsleversform().showmodal(); }));
  // Network > 2-Mode networks > Categorical Core/Periphery: the input name goes to lastoutput.
  publishcommand("CategoricalCorePeriphery1Click", nodataset([](TMainForm&) { run2modecatcoreperiphery(); }));
  // Network > Centrality and Power > Prestige: the output name goes to lastoutput.
  publishcommand("Prestige1Click", nodataset([](TMainForm&) { runprestige(); }));
  registerbetweennesshandlers();
  registerclosenesshandlers();
}

}  // namespace vt
