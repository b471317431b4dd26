#include "workbench/analysis/cohesion/cohesionhandlers.h"

#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registercohesionhandlers() {
  // Network > Cohesion > Density > Density Overall: the kept form; it records nothing.
  publishcommand("newOverallDensity1Click", nodataset([](TMainForm&) { networkdensityform().showmodal(); }));
  // Network > Cohesion > Geodesic Distances: the kept form, its controls keeping the last answers.
  publishcommand("GeodesicDistances1Click", nodataset([](TMainForm&) { geodesicdistancesform().showmodal(); }));
}

}  // namespace vt
