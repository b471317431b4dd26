#include "workbench/analysis/cohesion/cohesionhandlers.h"

#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"
#include "workbench/analysis/cohesion/xgeodesiccount.h"
#include "workbench/analysis/cohesion/xtransitivity.h"
#include "workbench/analysis/cohesion/xwalks.h"
#include "core/ucommon.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registercohesionhandlers() {
  // Network > Cohesion > Density > Density Overall: the kept form; it records nothing.
  publishcommand("newOverallDensity1Click", nodataset([](TMainForm&) { networkdensityform().showmodal(); }));
  // Network > Cohesion > Geodesic Distances: the kept form, its controls keeping the last answers.
  publishcommand("GeodesicDistances1Click", nodataset([](TMainForm&) { geodesicdistancesform().showmodal(); }));
  // Network > Cohesion > No. of Geodesics: one attempt; the table row passes on the returned output name.
  publishcommand("Geodesics1Click", [](TMainForm&) {
    std::string name = lastoutput;
    return rungeodesiccount(name);
  });
  // Network > Cohesion > Geodesic Cube: the kept form.
  // No menu item: run by name; the table row passes on the returned output name.
  publishcommand("Walks1Click", [](TMainForm&) {
    std::string name;
    return runwalks(name);
  });
  // Network > Cohesion > Transitivity: the older shape, one attempt.
  publishcommand("Transitivity1Click", nodataset([](TMainForm&) { runtransitivity(); }));
  publishcommand("GeodesicCube1Click", nodataset([](TMainForm&) { geodesiccubeform().showmodal(); }));
}

}  // namespace vt
