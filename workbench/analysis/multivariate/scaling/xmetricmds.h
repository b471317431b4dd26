#pragma once
// Tools > Scaling/Decomposition > Metric MDS: every matrix of a square
// dataset of similarities or dissimilarities rescaled into [0, 1]
// dissimilarities, optionally made metric by the additive constant, and
// scaled into a chosen number of dimensions by iterative metric scaling
// (kernels/scaling/uscaling.h) from a Classic (principal coordinates), File
// or Random start; the coordinates saved as one matrix per input matrix,
// reported with their stress and handed to the scatter plot viewer. Older
// style: the ask routine makes and frees the dialog, the answers stay in the
// settings.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

// The dialog's answers; they persist from one run to the next.
struct metricmdssettings {
  std::string inputfn;
  smallint dimensions = 2;  // 1..9
  bool similarities = true;
  std::int32_t starttype = 1;  // 1 Classic, 2 File, 3 Random
  std::string startfn;
  bool euclidean = true;  // add the additive constant before scaling
  std::string outputfn = "MetricMdsCoord";
};
metricmdssettings& metricmdsanswers();

// "@c|cl" 1, "@f|file" 2, "@r|ran" 3, ignoring case; 0 for anything else.
std::int32_t metricstartcode(const std::string& text);
std::string metricstartname(std::int32_t code);  // "Classic", "File", "Random"

// The n x n cells of d (diagonal included) onto [0, 1]: with c and d the
// largest and smallest valid cells and e = c - d (1 below 0.0001),
// similarities become 1 - (x - d) / e and dissimilarities (x - d) / e; a
// missing diagonal cell becomes 0 and a missing off-diagonal cell 0.5. With
// euclidean the additive constant is then added to the off-diagonal cells
// (the diagonal keeps its value). False when the user stopped the constant;
// a Stop in its passes over the cells throws sys::stoprequested.
bool scaleproximities(smatrix& d, std::int32_t n, bool similarities, bool euclidean);

// The dialog; false when cancelled.
bool askmetricmds(metricmdssettings& s);
// Everything after the dialog; no window but the viewer. True when the
// coordinates were saved.
bool metricmdsrun(const metricmdssettings& s);
// askmetricmds, then metricmdsrun.
void runmetricmds();

}  // namespace vt
