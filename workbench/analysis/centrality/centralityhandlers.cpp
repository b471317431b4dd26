#include "workbench/analysis/centrality/centralityhandlers.h"

#include "workbench/analysis/centrality/vt_freemanbetweenness.h"

namespace vt {
void registercentralityhandlers() { registerbetweennesshandlers(); }
}  // namespace vt
