#include "workbench/analysis/cohesion/cohesionhandlers.h"

#include "workbench/analysis/cohesion/vt_cohesiondlg.h"
#include "workbench/analysis/cohesion/vt_cohesiondlgform.h"
#include "workbench/analysis/cohesion/vt_components.h"
#include "workbench/analysis/cohesion/vt_componentsform.h"
#include "workbench/analysis/cohesion/vt_densitybygroups.h"
#include "workbench/analysis/cohesion/vt_densitybygroupsform.h"
#include "workbench/analysis/cohesion/vt_balancecounter.h"
#include "workbench/analysis/cohesion/vt_balancecounterform.h"
#include "workbench/analysis/cohesion/vt_denvar.h"
#include "workbench/analysis/cohesion/vt_denvarform.h"
#include "workbench/analysis/cohesion/vt_eiindex.h"
#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_geodesicdistancesform.h"
#include "workbench/analysis/cohesion/vt_klocalbridges.h"
#include "workbench/analysis/cohesion/vt_klocalbridgesform.h"
#include "workbench/analysis/cohesion/vt_networkhomophily.h"
#include "workbench/analysis/cohesion/vt_networkhomophilyform.h"
#include "workbench/analysis/cohesion/vt_krackhardtgtd.h"
#include "workbench/analysis/cohesion/vt_krackhardtgtdform.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"
#include "workbench/analysis/cohesion/vt_networkdensityform.h"
#include "workbench/analysis/cohesion/vt_networktransitivity.h"
#include "workbench/analysis/cohesion/vt_networktransitivityform.h"
#include "workbench/analysis/cohesion/vt_reciprocity.h"
#include "workbench/analysis/cohesion/vt_reciprocityform.h"
#include "workbench/analysis/cohesion/vt_simmelianties.h"
#include "workbench/analysis/cohesion/vt_simmeliantiesform.h"
#include "workbench/analysis/cohesion/vt_triadcensus.h"
#include "workbench/analysis/cohesion/vt_triadcensusform.h"
#include "workbench/analysis/cohesion/vt_twomodecohesion.h"
#include "workbench/analysis/cohesion/vt_twomodecohesionform.h"
#include "workbench/analysis/cohesion/xblocks.h"
#include "workbench/analysis/cohesion/xclusteringcoefficient.h"
#include "workbench/analysis/cohesion/xgeodesiccount.h"
#include "workbench/analysis/cohesion/xgeodesiccountform.h"
#include "workbench/analysis/cohesion/xolddensity.h"
#include "workbench/analysis/cohesion/xtransitivity.h"
#include "workbench/analysis/cohesion/xwalks.h"
#include "workbench/analysis/cohesion/xfgroups.h"
#include "workbench/analysis/cohesion/xdistancebytype.h"
#include "workbench/analysis/cohesion/xtracepaths.h"
#include "workbench/analysis/cohesion/xtracepathsform.h"
#include "core/general/ucommon.h"
#include "workbench/analysis/cohesion/xconnectivity.h"
#include "workbench/analysis/cohesion/xlambda.h"
#include "workbench/analysis/cohesion/xreachability.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registercohesionhandlers() {
  // Network > Cohesion > Density > Density Overall: the kept form; it records nothing.
  publishcommand("newOverallDensity1Click", nodataset([](TMainForm&) { networkdensityform().showmodal(); }));
  // Network > Cohesion > Geodesic Distances: the kept form, its controls keeping the last answers.
  publishcommand("GeodesicDistances1Click", nodataset([](TMainForm&) { geodesicdistancesform().showmodal(); }));
  // Network > Cohesion > the two items of the network-level measures: one kept form.
  publishcommand("Multiplecohesionmeasures1Click", nodataset([](TMainForm&) { cohesiondlgform().showmodal(); }));
  publishcommand("MultipleNetworklevelCohesionMeasures1Click",
                 nodataset([](TMainForm&) { cohesiondlgform().showmodal(); }));
  // Network > Cohesion > Density > Density by Groups.
  publishcommand("newDensitybygroups1Click", nodataset([](TMainForm&) { densitybygroupsform().showmodal(); }));
  // Network > Cohesion > Reciprocity.
  publishcommand("Reciprocity1Click", nodataset([](TMainForm&) { reciprocityform().showmodal(); }));
  // Network > Cohesion > Clustering Coefficient: the older shape, its dialog made for the call.
  publishcommand("ClusteringCoefficient1Click", nodataset([](TMainForm&) { runclusteringcoefficient(); }));
  // Network > Extras > Transitivity (experimental).
  publishcommand("ransitivitynew1Click", nodataset([](TMainForm&) { networktransitivityform().showmodal(); }));
  // Network > Regions > Components ... > Binary graphs.
  publishcommand("Binarygraphs1Click", nodataset([](TMainForm&) { componentsform().showmodal(); }));
  // Network > Cohesion > Simmelian / Embedded ties, and Krackhardt GTD.
  publishcommand("SimmelianEmbeddedties1Click", nodataset([](TMainForm&) { simmeliantiesform().showmodal(); }));
  publishcommand("KrackhardtGTD1Click", nodataset([](TMainForm&) { krackhardtgtdform().showmodal(); }));
  // Network > Cohesion > DenVar Clumpiness (hidden item).
  publishcommand("DenVarClumpiness1Click", nodataset([](TMainForm&) { denvarform().showmodal(); }));
  // Network > Triad Census.
  publishcommand("TriadCensus1Click", nodataset([](TMainForm&) { triadcensusform().showmodal(); }));
  // Network > Cohesion > No. of Geodesics: one attempt; the table row passes on the returned output name.
  publishcommand("Geodesics1Click", [](TMainForm&) {
    std::string name = lastoutput;
    return rungeodesiccount(name);
  });
  // No menu item: run by name; the table row passes on the returned output name.
  publishcommand("Walks1Click", [](TMainForm&) {
    std::string name;
    return runwalks(name);
  });
  // Network > Cohesion > Density > Old Density procedure: back to the dialog
  // after an input error; the table row passes on the input name.
  publishcommand("Density1Click", [](TMainForm&) {
    std::string name = lastoutput;
    return rundensity(name);
  });
  // Network > Cohesion > Transitivity: the older shape, one attempt.
  publishcommand("Transitivity1Click", nodataset([](TMainForm&) { runtransitivity(); }));
  // Network > Cohesion > Geodesic Cube: the kept form.
  publishcommand("GeodesicCube1Click", nodataset([](TMainForm&) { geodesiccubeform().showmodal(); }));
  // Network > Subgroups > f-Groups: one attempt; the table row passes on the accepted input name.
  publishcommand("FGroups1Click", [](TMainForm&) {
    std::string name;
    runfgroups(name);
    return name;
  });
  // Network > Cohesion > Geodesic Distance (old): back to the dialog after an input error.
  publishcommand("Distance1Click", nodataset([](TMainForm&) { rundistance(); }));
  // Network > Paths: the kept form; Run lists the paths and the form stays open.
  publishcommand("Paths1Click", nodataset([](TMainForm&) { tracepathsform().showmodal(); }));
  // Connectivity: reachability, flows, blocks, lambda sets, bridging extents.
  publishcommand("Reachability1Click", nodataset([](TMainForm&) { runreachability(); }));
  publishcommand("MaximumFlow1Click", nodataset([](TMainForm&) { runmaxflow(); }));
  publishcommand("PointConnectivity1Click", nodataset([](TMainForm&) { runpointconnectivity(); }));
  publishcommand("Blocks1Click", nodataset([](TMainForm&) { runblocks(); }));
  publishcommand("klocalbridges1Click", nodataset([](TMainForm&) { klocalbridgesform().showmodal(); }));
  publishcommand("Lambda1Click", [](TMainForm&) {
    std::string name;
    runlambda(name);
    return name;
  });
  // Network > Cohesion > E-I Index: the older shape, its dialog made for the call.
  publishcommand("EIIndex1Click", nodataset([](TMainForm&) { runeiindex(); }));
  // Network > Balance counter: the kept form.
  publishcommand("Balancecounter1Click", nodataset([](TMainForm&) { balancecounterform().showmodal(); }));
  // Network > Cohesion > Homophily: the kept form.
  publishcommand("HomophilyClick", nodataset([](TMainForm&) { networkhomophilyform().showmodal(); }));
  // Network > 2-Mode networks > 2-mode Cohesion: the kept form.
  publishcommand("N25Click", nodataset([](TMainForm&) { twomodecohesionform().showmodal(); }));
}

}  // namespace vt
