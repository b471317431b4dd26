#pragma once
// Tools > Scaling/Decomposition > Non-metric MDS: every matrix of a square
// dataset of similarities or dissimilarities scaled into a chosen number of
// dimensions by the non-metric kernel (kernels/scaling/ug2minissa.h), from a Metric,
// Torsca, File or Random start; the coordinates saved as one matrix per
// input matrix, printed with their stress and handed to the scatter plot
// viewer. Older style: the ask routine makes and frees the dialog, the
// answers stay in the settings.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class tedgelist;
class tsmat;

// The dialog's answers; they persist from one run to the next.
struct nonmetricmdssettings {
  std::string inputfn;
  smallint dimensions = 2;
  std::int32_t datatype = 1;   // 1 similarities, 2 dissimilarities
  std::int32_t starttype = 2;  // 1 Metric, 2 Torsca, 3 File, 4 Random
  std::string startfn;
  bool printdiag = false;  // kept and shown; no output depends on it
  std::string outputfn = "NonMetricMdsCoords";
};
extern nonmetricmdssettings nonmetricmdsanswers;

// "Metric", "Torsca", "File", "Random", else "Unknown"; and back by keyword
// ("@m|met", "@t|tor", "@f|file", "@r|ran"), 0 for anything else.
std::string mdsstartname(std::int32_t code);
std::int32_t mdsstartcode(const std::string& text);
std::string mdsdatatypename(std::int32_t code);  // "Similarities", "Dissimilarities", "Unknown"

// The pairs i > j of the first n rows and columns whose two cells are both
// valid, valued (x(i,j) + x(j,i)) / 2, which is also written into cell
// (i, j); then divided by the largest magnitude (1 when below 1e-7) and, for
// similarities (datatype 1), turned into 1 - v. pairs must hold n(n-1)/2.
// A Stop of the waiting window throws sys::stoprequested.
void pairsfrommatrix(tsmat& x, std::int32_t n, std::int32_t datatype, tedgelist& pairs);

// Gower's metric start on x as pairsfrommatrix left it: rescaled to [0, 1]
// dissimilarities (diagonal 1 for similarities, 0 for dissimilarities,
// missing cells the midpoint), made metric by the additive constant, then
// principal coordinates; dimensions beyond the positive eigenvalues get
// uniform random values. config: n x dims. False when an allocation or the
// decomposition fails.
bool metricstart(const tsmat& x, std::int32_t n, std::int32_t datatype, tsmat& config, std::int32_t dims);

// The dialog; false when cancelled.
bool asknonmetricmds();
// Everything after the dialog, from the settings; no window but the viewer.
// True when the coordinates were saved (they become lastoutput).
bool nonmetricmdsrun();
// asknonmetricmds, then nonmetricmdsrun.
void runnonmetricmds();

}  // namespace vt
