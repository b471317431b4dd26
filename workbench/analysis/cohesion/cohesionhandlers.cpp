#include "workbench/analysis/cohesion/cohesionhandlers.h"

#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_klocalbridges.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"
#include "workbench/analysis/cohesion/xblocks.h"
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
}

}  // namespace vt
