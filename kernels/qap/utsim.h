#pragma once
// Similarity of two square matrices on the same nodes and its QAP test.
//
// tsim takes pairs (x, y), x a cell of the fixed matrix and y the matching
// cell of the permuted one, and gives seven measures at once (rows of meas):
//   1 Pearson Correlation    cov / (sx sy), population moments by Welford's
//                            update in extended precision; 1E38 when a
//                            variance is below 1E-7
//   2 Euclidean Distance     sqrt(sum (x - y)^2)
//   3 Hamming Distance       share of pairs with x != y (exact comparison)
//   4 Match Coef             share of pairs with x == y
//   5 Jaccard Coef           a / (a + b + c)
//   6 Goodman-Kruskal Gamma  (ad - bc) / (ad + bc)
//   7 Hubert Gamma           sum x y
// where a, b, c, d count the 2 x 2 table of non-zero / zero values, a value
// counting as zero when |v| < 0.0003: a both non-zero, b x only, c y only, d
// neither. A ratio whose denominator is 0 (and a zero distance) reads 0; no
// pair at all gives 1E38 everywhere.
//
// tqapsim places each observed measure in its permutation distribution: one
// node permutation p applied to rows and columns of b together, the cells of
// qapcells (lower triangle with sym, else every off-diagonal cell, missing
// pairs dropped with hasna). The generator is reseeded from seed before each
// pair's permutations, and each permutation shuffles the previous one
// further, so every pair meets the same sequence. Among the permuted values
// that are defined (below 1E37):
//   Prop >= Obs = (count >= + 1) / (valid + 1),  Prop <= Obs likewise,
// compared in single precision as the result table holds them, a value
// within rounding of the observed one counting as equal
// (kernels/stats/permutationties.h). The
// significance is Prop >= Obs for a positive observed value, else Prop <= Obs,
// and always Prop <= Obs for the two distances; it is missing when the
// observed value is.
//
// The fast test permutes only the cross-product sum G = sum x y: with
// complete data the cell multisets do not change under p, so
// r = (G - F) / D with F = mx my m, D = sx sy m (m cells), and counting G
// counts r. The detailed test recomputes all seven measures per permutation.
#include <array>
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/stats/ustats.h"

namespace vt {

class tivec;

class tsim {
 public:
  static constexpr std::int32_t nvar = 7;
  extended n = 0, dx = 0, dy = 0, vx = 0, vy = 0, mx = 0, my = 0, cov = 0, sx = 0, sy = 0, sxy = 0, euc = 0;
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  std::int32_t match = 0, hamm = 0;
  tsmat meas;  // nvar x 1, "Measure"

  tsim();  // create
  void clear();
  void addcase(extended x, extended y);
  // Once after each series of addcase that began with clear: it divides the
  // moments in place.
  void calc();
  // sum a(i, j) b(p(i), p(j)) over the cells used (no missing-value test).
  static double getgamma(const tsmat& a, const tsmat& b, bool sym, const tivec& p);
};

// The measure names in row order.
const std::array<const char*, tsim::nvar>& simmeasurenames();

class tqapsim {
 public:
  enum column : std::int32_t { obsvalue = 1, significance, average, stddev, minimum, maximum, propge, prople };

  tsmat results;  // nvar x 8 after a detailed test, 1 x 8 after a fast one
  bool sym = false;
  bool hasna = true;
  std::int32_t seed = 32767;
  std::int32_t nperm = 20000;
  tsim c;
  std::array<uestimator, tsim::nvar> s;

  tqapsim();  // create
  // c's measures for a against b permuted by p (1-based, p[1..n]).
  bool getmeasures(const tsmat& a, const tsmat& b, const tivec& p);
  // False when stopped through the progress monitor or a work vector could
  // not be allocated (results then unchanged or partly written).
  bool runpermutations(const tsmat& a, const tsmat& b);
  bool runfastpermutations(const tsmat& a, const tsmat& b);
};

}  // namespace vt
