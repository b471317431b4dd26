#pragma once
// Network > Cohesion > Density > Density Overall: one line of whole-network
// cohesion per relation of a dataset, printed in the log and saved as a
// dataset of nm rows and three columns.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class tmat;

// The dialog's answers.
struct densitysettings {
  std::string inputfn;
  std::string densityfn;
  bool diagonal = false;  // cells (i, i) count
};

// Whole-network statistics of one matrix over its counted cells: every cell
// below 1E37, the diagonal only when it counts (a non-square matrix counts
// every cell). Density or average value = sum / N; population standard
// deviation sqrt(sum (x - mean)^2 / N), 0 when that variance is 0; average
// (weighted) degree = sum / nr. Mean and centred sum of squares by the
// running update in extended precision. With N = 0 every value is 1E38.
struct densityrow {
  long double n = 0;  // counted cells
  long double mean = 0, sum = 0, stddev = 0, avgdegree = 0;
  bool binary = true;  // every counted value is exactly 0 or 1 (true when none)
};
densityrow overalldensity(const tmat& m, bool diagonal);

// Log, load, compute, save; no window. True when the result was saved.
bool rundensity(const densitysettings& s);

}  // namespace vt
