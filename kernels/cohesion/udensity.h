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

// The first pass of overalldensity over the rows of an nr x nc matrix
// handed in order (add(i, row), i = 1..nr, row the nc cells): count, sum,
// mean, average degree and binary as overalldensity gives them, bit for
// bit. The deviation needs a second pass over the cells and is left 1E38;
// a binary matrix does not need it. Cost: one pass over the non-zero cells.
class densitycounter {
 public:
  densitycounter(std::int32_t nr, std::int32_t nc, bool diagonal);
  void add(std::int32_t i, const float* row);
  densityrow result();
  // Whether every counted value so far is 0 or 1.
  bool binary() const { return all_.binary && block_.binary; }

 private:
  struct part {
    std::int64_t n = 0;
    long double sum = 0;
    bool binary = true;
  };
  std::int32_t nr_, nc_;
  bool diagcounts_;
  part all_, block_;
  std::int32_t rows_ = 0;
};

}  // namespace vt
