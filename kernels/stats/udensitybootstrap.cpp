#include "kernels/stats/udensitybootstrap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

// A pair of two different nodes of 1..n (n >= 2).
void bootstrapotherpair(std::int32_t n, std::int32_t& u, std::int32_t& v) {
  u = randint(1, n);
  v = randint(1, n);
  while (v == u) v = randint(1, n);
}

// The mean of the valid off-diagonal cells of a resample, summed in double:
// the accumulator's running mean in extended precision costs a division a cell.
extended bootstrapdensity(const smatrix& y) {
  double sum = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= y.nr; ++i)
    for (std::int32_t j = 1; j <= y.nc; ++j) {
      if (i == j) continue;
      const float v = y.getvalue(i, j);
      if (static_cast<extended>(v) < missingthreshold) {
        sum += v;
        ++count;
      }
    }
  return count > 0 ? static_cast<extended>(sum / static_cast<double>(count)) : missingvalue;
}

}  // namespace

void celldensity(const smatrix& x, bool includediagonal, extended& density, extended& variance) {
  uestimator e;
  const bool skipdiagonal = x.nr == x.nc && !includediagonal;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (!(skipdiagonal && i == j)) e.addcase(x.getvalue(i, j));
  e.calc();
  density = e.mean;
  variance = e.estvar;
}

bool densitybootstrapable(const smatrix& x) { return x.nr == x.nc && x.nr >= 2; }

void bootstrapnodes(dslvector& sample) {
  for (std::int32_t i = 1; i <= sample.n; ++i) sample.at(i) = randint(1, sample.n);
}

void bootstrapnetwork(const smatrix& x, smatrix& y, const dslvector& sample) {
  const std::int32_t n = sample.n;
  if (n < 2) return;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = sample.at(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t b = sample.at(j);
      if (a != b) {
        y.setvalue(i, j, x.getvalue(a, b));
      } else {
        std::int32_t u = 0, v = 0;
        bootstrapotherpair(n, u, v);
        y.setvalue(i, j, x.getvalue(u, v));
        y.setvalue(j, i, x.getvalue(v, u));
      }
    }
  }
}

void bootstrappairednetworks(const smatrix& x1, const smatrix& x2, smatrix& y1, const dslvector& sample, smatrix& y2) {
  const std::int32_t n = sample.n;
  if (n < 2) return;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = sample.at(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t b = sample.at(j);
      if (a != b) {
        y1.setvalue(i, j, x1.getvalue(a, b));
        y2.setvalue(i, j, x2.getvalue(a, b));
      } else {
        std::int32_t u = 0, v = 0;
        bootstrapotherpair(n, u, v);
        const float w1 = x1.getvalue(u, v), w2 = x2.getvalue(u, v);
        y1.setvalue(i, j, w1);
        y1.setvalue(j, i, w1);
        y2.setvalue(i, j, w2);
        y2.setvalue(j, i, w2);
      }
    }
  }
}

bool densitypairedtest(const smatrix& x1, const smatrix& x2, std::int32_t samples, densitypairedresult& r) {
  r = densitypairedresult{};
  const std::int32_t n = x1.nr;
  celldensity(x1, false, r.d1, r.s1sq);
  celldensity(x2, false, r.d2, r.s2sq);
  r.diff = r.d1 - r.d2;
  smatrix y1, y2;
  dslvector sample;
  if (y1.allocsize(n, n) != 0 || y2.allocsize(n, n) != 0 || sample.allocsize(n) != 0) return false;
  std::vector<float> diffs;
  // Grown as it fills: a count typed far too large fails late rather than at once.
  diffs.reserve(static_cast<std::size_t>(samples > 0 ? std::min(samples, 1 << 20) : 0));
  for (std::int32_t k = 1; k <= samples; ++k) {
    bootstrapnodes(sample);
    bootstrappairednetworks(x1, x2, y1, sample, y2);
    const extended m1 = bootstrapdensity(y1), m2 = bootstrapdensity(y2);
    r.a1.addcase(m1);
    r.a2.addcase(m2);
    r.ad.addcase(m1 - m2);
    diffs.push_back(static_cast<float>(m1 - m2));
  }
  r.a1.calc();
  r.a2.calc();
  r.ad.calc();
  r.samples = static_cast<std::int64_t>(diffs.size());
  for (float d : diffs) {
    const auto delta = static_cast<double>(d - r.ad.mean), diff = static_cast<double>(r.diff);
    // The terms: d and the mean, d1 and d2.
    const double scale = std::fabs(d) + std::fabs(static_cast<double>(r.ad.mean)) +
                         std::fabs(static_cast<double>(r.d1)) + std::fabs(static_cast<double>(r.d2));
    if (permutationatleast(delta, diff, scale)) ++r.greater;
    if (permutationatmost(delta, diff, scale)) ++r.smaller;
    if (permutationatleast(std::fabs(delta), std::fabs(diff), scale)) ++r.absolute;
  }
  return true;
}

bool densityparametertest(const smatrix& x, extended h, std::int32_t samples, densityparameterresult& r) {
  r = densityparameterresult{};
  const std::int32_t n = x.nr;
  r.h = h;
  celldensity(x, false, r.d, r.v);
  r.diff = r.d - h;
  smatrix y;
  dslvector sample;
  if (y.allocsize(n, n) != 0 || sample.allocsize(n) != 0) return false;
  std::vector<float> dens;
  dens.reserve(static_cast<std::size_t>(samples > 0 ? std::min(samples, 1 << 20) : 0));
  for (std::int32_t k = 1; k <= samples; ++k) {
    bootstrapnodes(sample);
    bootstrapnetwork(x, y, sample);
    const extended m = bootstrapdensity(y);
    r.a.addcase(m);
    dens.push_back(static_cast<float>(m));
  }
  r.a.calc();
  r.samples = static_cast<std::int64_t>(dens.size());
  for (float m : dens) {
    const extended dk = m - r.a.mean + h;
    // The terms: the resampled density, the mean and h, the observed one.
    const double scale = std::fabs(m) + std::fabs(static_cast<double>(r.a.mean)) + std::fabs(static_cast<double>(h)) +
                         std::fabs(static_cast<double>(r.d));
    if (permutationatleast(static_cast<double>(dk), static_cast<double>(r.d), scale)) ++r.greater;
    if (permutationatmost(static_cast<double>(dk), static_cast<double>(r.d), scale)) ++r.smaller;
    if (permutationatleast(static_cast<double>(std::fabs(dk - h)), static_cast<double>(std::fabs(r.diff)), 2 * scale))
      ++r.absolute;
  }
  return true;
}

}  // namespace vt
