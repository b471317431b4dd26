#include "kernels/stats/unodaltests.h"

#include <cmath>

#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "platform/system/progress.h"

namespace vt {

void groupsumsof(groupsums& out, const std::vector<std::int32_t>& group, std::int32_t k, const std::vector<double>& y,
                 const dslvector* perm) {
  out.sum.assign(static_cast<std::size_t>(k) + 1, 0.0);
  out.count.assign(static_cast<std::size_t>(k) + 1, 0);
  out.total = out.ssq = out.q = 0;
  out.valid = 0;
  const std::size_t n = group.size();
  for (std::size_t c = 0; c < n; ++c) {
    const std::int32_t g = group[c];
    if (g < 1 || g > k) continue;
    const std::size_t from = perm ? static_cast<std::size_t>(perm->iget(static_cast<std::int32_t>(c) + 1) - 1) : c;
    if (from >= y.size()) continue;
    const double v = y[from];
    if (v >= missingthreshold) continue;
    out.sum[static_cast<std::size_t>(g)] += v;
    out.count[static_cast<std::size_t>(g)] += 1;
    out.total += v;
    out.ssq += v * v;
    out.valid += 1;
  }
  for (std::int32_t g = 1; g <= k; ++g) {
    const auto at = static_cast<std::size_t>(g);
    if (out.count[at] > 0) out.q += out.sum[at] * out.sum[at] / static_cast<double>(out.count[at]);
  }
}

nodalpermutationcounts nodalpermutationtest(const std::vector<std::int32_t>& group, std::int32_t k,
                                            const std::vector<double>& y, std::int64_t permutations,
                                            randomgenerator& rng, const std::string& message) {
  nodalpermutationcounts c;
  const auto n = static_cast<std::int32_t>(group.size());
  dslvector perm;
  if (n > 0) perm.setdefaultvalues(n);
  // The sums are taken about the valid values' mean: uncentred, Q's
  // rounding grows with the squares of the origin and swamps the spread of
  // data far from 0, so that every arrangement ties. Q less T^2 / M, the
  // same for every arrangement, orders them as Q does.
  std::vector<double> centred = y;
  double shift = 0;
  {
    double total = 0;
    std::int64_t valid = 0;
    for (const double v : y)
      if (v < missingthreshold) {
        total += v;
        ++valid;
      }
    const double mean = valid > 0 ? total / static_cast<double>(valid) : 0;
    for (double& v : centred)
      if (v < missingthreshold) v -= mean;
    shift = mean;
  }
  groupsums observed;
  groupsumsof(observed, group, k, centred, nullptr);
  const double s1 = observed.sum.size() > 1 ? observed.sum[1] : 0;
  const std::int64_t n1 = observed.count.size() > 1 ? observed.count[1] : 0;
  // The scales of a tie, bounds under any arrangement: S(1) sums at most
  // every |y|, Q's terms at most every y^2 (Cauchy-Schwarz: S(g)^2 <= n(g)
  // times the group's sum of squares), y about its mean.
  double absolute = 0, squares = 0;
  for (const double v : centred)
    if (v < missingthreshold) {
      absolute += std::fabs(v);
      squares += v * v;
    }
  sys::progressscope scope(message, permutations, permutations > 1 ? permutations : 1);
  groupsums now;
  while (c.counter < permutations) {
    if (scope.monitor().step(c.counter)) {
      c.stopped = true;
      break;
    }
    ++c.counter;
    if (n > 0) permutewithrng(perm, rng);
    groupsumsof(now, group, k, centred, n > 0 ? &perm : nullptr);
    if (permutationatleast(now.q, observed.q, 2 * squares)) ++c.qlarge;
    // S(1) of y itself: a missing value moved into or out of group 1
    // changes its count, and with it the mean's share.
    const double moved = static_cast<double>((now.count.size() > 1 ? now.count[1] : 0) - n1) * shift;
    const double p1 = (now.sum.size() > 1 ? now.sum[1] : 0) + moved;
    const double scale = 2 * absolute + std::fabs(moved);
    if (permutationatleast(p1, s1, scale)) ++c.sum1large;
    if (permutationatmost(p1, s1, scale)) ++c.sum1small;
  }
  return c;
}

}  // namespace vt
