#pragma once
// Node-level regression through the correlation matrix, and its
// randomization test, which permutes the dependent values over the cases
// while the independents stay in place.
//
// With R the correlation matrix of the k independents and r(., y) their
// correlations with the dependent, the standardized coefficients are
// beta = R^-1 r(., y) and R-square = sum_s beta_s r(s, y), the least-squares
// fit with an intercept in standardized form. A permutation leaves R and so
// its inverse unchanged: only r(., y) is recomputed, O(N k + k^2) each.
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class ematrix;
class randomgenerator;

// Pearson correlation of a and b (b read through order, 1-based case
// numbers, when given) in one pass of running means, sums of squared
// deviations and the co-moment (welfordpair); 0 when either sum of squares
// is 0. Every correlation of the fit and of its permutations comes from
// here, so the identity arrangement gives the observed values bit for bit.
extended nodecorrelation(const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<std::int32_t>* order = nullptr);

// beta := rinv (k x k, 1-based) times rxy (k); R-square := beta . rxy.
void standardizedfit(const ematrix& rinv, const std::vector<extended>& rxy, std::vector<extended>& beta,
                     extended& rsquare);

// Counts of the randomization test: per independent the permutations whose
// beta' is at least beta (large), at most beta (small), at least |beta| in
// absolute value (extreme), and those whose R-square is at least the
// observed one, a value within rounding of the observed one counting as
// equal (kernels/stats/permutationties.h). Proportions are (count + 1) /
// (permutations + 1), the observed arrangement counting once.
struct noderegressioncounts {
  std::vector<std::int64_t> large, small, extreme;
  std::int64_t rsquare = 0;
  std::int64_t permutations = 0;  // drawn
  bool stopped = false;
  double p(std::int64_t count) const { return static_cast<double>(count + 1) / static_cast<double>(permutations + 1); }
};

// permutations arrangements of y, each a further Fisher-Yates pass through
// rng (permutewithrng). x holds the k
// independent columns. Reports to sys::progress() under message; a stop
// ends the loop with the counts so far.
noderegressioncounts noderegressionpermutations(const std::vector<std::vector<double>>& x, const std::vector<double>& y,
                                                const ematrix& rinv, const std::vector<extended>& beta,
                                                extended rsquare, std::int64_t permutations, randomgenerator& rng,
                                                const char* message);

}  // namespace vt
