#pragma once
// Network > Cohesion > Geodesic Distances: for every matrix of a dataset the
// matrix of geodesic distances (arcs on a shortest path from the row node to
// the column node), optionally reciprocal, with a chosen value for pairs
// without a path; the frequency of each distance, their mean and standard
// deviation in the log; the distances saved as a dataset like the input.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class tsmat;

// The captions of the dialog's choices, which the log repeats.
extern const char* const geotransformations[2];
extern const char* const geoundefined[3];   // with no transformation
extern const char* const georundefined[4];  // with reciprocal distances

// The dialog's answers: indices into the caption tables above.
struct geodesicsettings {
  std::string inputfn, outputfn;
  std::int32_t transformation = 0;  // 0 none, 1 reciprocal
  std::int32_t undefined = 2;       // missing, n, largest + 1
  std::int32_t rundefined = 0;      // missing, 1/n, 1/(largest + 1), zero
};

// Steps 3 to 5 on one distance matrix of n nodes, whose off-diagonal cells
// hold n for a pair without a path: those cells become missing, then the
// transformation applies to every off-diagonal cell. "Largest distance" is
// the largest finite off-diagonal distance (1E38 when there is none, which
// leaves "largest + 1" missing). The diagonal is never changed.
void transformdistances(tsmat& d, const geodesicsettings& s);

// Log, load, compute, save; no window. True when the output was saved.
// A dataset that is not square is refused with the usual square-matrix box.
bool rungeodesic(const geodesicsettings& s);

}  // namespace vt
