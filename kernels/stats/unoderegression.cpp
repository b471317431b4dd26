/*
 * Fits a standardized regression from correlations and tests it by permuting the dependent values.
 * Each permutation recomputes the correlations through nodecorrelation, passes them with the
 * unchanged inverse to standardizedfit, and compares the new coefficients and R-square with the
 * observed ones. The caller supplies the inverse and the observed fit, which must come from the
 * same columns in the same order.
 */
#include "kernels/stats/unoderegression.h"

#include <cmath>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"

namespace vt {

extended nodecorrelation(const std::vector<double>& a, const std::vector<double>& b,
                         const std::vector<std::int32_t>* order) {
  extended n = 0, dx = 0, dy = 0, mx = 0, my = 0, vx = 0, vy = 0, cov = 0;
  const std::size_t count = a.size();
  for (std::size_t i = 0; i < count; ++i) {
    const double bi = order ? b[static_cast<std::size_t>((*order)[i] - 1)] : b[i];
    welfordpair(a[i], bi, n, dx, dy, mx, my, vx, vy, cov);
  }
  // The product is 0 when either side is constant, and the test then avoids dividing by 0.
  const extended product = vx * vy;
  return product > 0 ? cov / std::sqrt(product) : 0;
}

// beta is cleared before rxy is read, so the two must be different vectors. With two independents
// correlated 0.5, rinv has 4/3 on the diagonal and -2/3 off it; rxy = (0.6, 0.6) gives beta =
// (0.4, 0.4) and R-square 0.48.
void standardizedfit(const ematrix& rinv, const std::vector<extended>& rxy, std::vector<extended>& beta,
                     extended& rsquare) {
  const auto k = static_cast<std::int32_t>(rxy.size());
  beta.assign(rxy.size(), 0);
  rsquare = 0;
  for (std::int32_t s = 1; s <= k; ++s) {
    extended b = 0;
    for (std::int32_t w = 1; w <= k; ++w) b += rinv.fget(s, w) * rxy[static_cast<std::size_t>(w - 1)];
    beta[static_cast<std::size_t>(s - 1)] = b;
  }
  for (std::int32_t s = 0; s < k; ++s) rsquare += beta[static_cast<std::size_t>(s)] * rxy[static_cast<std::size_t>(s)];
}

noderegressioncounts noderegressionpermutations(const std::vector<std::vector<double>>& x, const std::vector<double>& y,
                                                const ematrix& rinv, const std::vector<extended>& beta,
                                                extended rsquare, std::int64_t permutations, randomgenerator& rng,
                                                const char* message) {
  noderegressioncounts c;
  const std::size_t k = x.size();
  c.large.assign(k, 0);
  c.small.assign(k, 0);
  c.extreme.assign(k, 0);
  const auto n = static_cast<std::int32_t>(y.size());
  dslvector perm;
  if (n > 0) perm.setdefaultvalues(n);
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::vector<extended> rxy(k), b;
  extended r2 = 0;
  // The scales of a tie: beta = R^-1 r with every correlation's terms
  // summing to at most 1, so coefficient s's to at most the sum of |row s
  // of R^-1| on each side; R-square = sum beta r to at most the betas'
  // sizes and scales together.
  std::vector<double> betascale(k, 0.0);
  // With one independent, rinv = 1 and beta = 0.5, the coefficient's scale is 2 and this one 2 + 1
  // = 3.
  double rsquarescale = 0;
  for (std::size_t s = 0; s < k; ++s) {
    for (std::size_t w = 0; w < k; ++w)
      betascale[s] +=
          2 *
          std::fabs(static_cast<double>(rinv.fget(static_cast<std::int32_t>(s + 1), static_cast<std::int32_t>(w + 1))));
    rsquarescale += betascale[s] + 2 * std::fabs(static_cast<double>(beta[s]));
  }
  sys::progressscope scope(message, permutations, permutations > 1 ? permutations : 1);
  for (std::int64_t p = 1; p <= permutations; ++p) {
    if (scope.monitor().step(p)) {
      c.stopped = true;
      break;
    }
    // perm is not reset between passes: each shuffle starts from the previous arrangement.
    if (n > 0) permutewithrng(perm, rng);
    for (std::int32_t i = 1; i <= n; ++i) order[static_cast<std::size_t>(i - 1)] = perm.iget(i);
    // One order serves all the independents, so every coefficient of a pass refers to the same
    // rearranged y.
    for (std::size_t s = 0; s < k; ++s) rxy[s] = nodecorrelation(x[s], y, &order);
    standardizedfit(rinv, rxy, b, r2);
    for (std::size_t s = 0; s < k; ++s) {
      const auto bs = static_cast<double>(b[s]), os = static_cast<double>(beta[s]);
      // These are separate tests, not alternatives: a tie with the observed coefficient raises
      // large, small and extreme together.
      if (permutationatleast(bs, os, betascale[s])) ++c.large[s];
      if (permutationatmost(bs, os, betascale[s])) ++c.small[s];
      if (permutationatleast(std::fabs(bs), std::fabs(os), betascale[s])) ++c.extreme[s];
    }
    if (permutationatleast(static_cast<double>(r2), static_cast<double>(rsquare), rsquarescale)) ++c.rsquare;
    // Set only after a pass is fully counted, so a stop at p = 5 leaves 4, the number the counts
    // rest on.
    c.permutations = p;
  }
  return c;
}

}  // namespace vt
