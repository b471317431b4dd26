#include "workbench/analysis/centrality/centralityhandlers.h"

#include <string>

#include "workbench/analysis/centrality/vt_freemanbetweenness.h"
#include "workbench/analysis/centrality/xcloseness.h"
#include "workbench/analysis/centrality/xdegree.h"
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
  registerbetweennesshandlers();
  registerclosenesshandlers();
}

}  // namespace vt
