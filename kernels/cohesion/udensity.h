#pragma once
// Whole-network density of one matrix.
#include <cstdint>

namespace vt {

class tmat;

// Definition: whole-network statistics of one matrix over its counted
// cells: every cell below 1E37, the diagonal only when it counts (a
// non-square matrix counts every cell). Density or average value = sum / N; population standard
// deviation sqrt(sum (x - mean)^2 / N), 0 when that variance is 0; average
// (weighted) degree = sum / nr. Mean and centred sum of squares by the
// running update in extended precision. With N = 0 every value is 1E38.
struct densityrow {
  long double n = 0;  // counted cells
  long double mean = 0, sum = 0, stddev = 0, avgdegree = 0;
  bool binary = true;  // every counted value is exactly 0 or 1 (true when none)
};
// Cost: two passes over the cells, in fixed blocks of rows on every core
// added in block order, so the result is the same with any number of
// threads. Failure: none; a matrix without counted cells gives 1E38s.
densityrow overalldensity(const tmat& m, bool diagonal);

}  // namespace vt
