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

// The mean of the valid off-diagonal cells of a resample less origin, summed
// in double: the accumulator's running mean in extended precision costs a
// division a cell. About the observed density the sum rounds on the cells'
// spread, not on their distance from 0.
extended bootstrapdensity(const smatrix& y, extended origin) {
  double sum = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= y.nr; ++i)
    for (std::int32_t j = 1; j <= y.nc; ++j) {
      if (i == j) continue;
      const float v = y.getvalue(i, j);
      if (static_cast<extended>(v) < missingthreshold) {
        sum += static_cast<double>(v - origin);
        ++count;
      }
    }
  return count > 0 ? static_cast<extended>(sum / static_cast<double>(count)) : missingvalue;
}

// A density about origin back on its own scale; a resample with no valid
// cell stays missing.
extended shifteddensity(extended c, extended origin) { return c < missingthreshold ? origin + c : c; }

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
  // The comparisons are made on the densities about the observed ones, so
  // that neither their rounding nor the scale of a tie follows the origin.
  uestimator centred;
  for (std::int32_t k = 1; k <= samples; ++k) {
    bootstrapnodes(sample);
    bootstrappairednetworks(x1, x2, y1, sample, y2);
    const extended c1 = bootstrapdensity(y1, r.d1), c2 = bootstrapdensity(y2, r.d2);
    const extended m1 = shifteddensity(c1, r.d1), m2 = shifteddensity(c2, r.d2);
    r.a1.addcase(m1);
    r.a2.addcase(m2);
    r.ad.addcase(m1 - m2);
    centred.addcase(c1 - c2);
    diffs.push_back(static_cast<float>(c1 - c2));
  }
  r.a1.calc();
  r.a2.calc();
  r.ad.calc();
  centred.calc();
  r.samples = static_cast<std::int64_t>(diffs.size());
  const auto diff = static_cast<double>(r.diff);
  for (float d : diffs) {
    const auto delta = static_cast<double>(d - centred.mean);
    // The terms: the draw's and the mean's differences about d1 - d2, and d1 - d2.
    const double scale = std::fabs(d) + std::fabs(static_cast<double>(centred.mean)) + std::fabs(diff);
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
  // As in the paired test, the draws are compared about the observed density.
  uestimator centred;
  for (std::int32_t k = 1; k <= samples; ++k) {
    bootstrapnodes(sample);
    bootstrapnetwork(x, y, sample);
    const extended c = bootstrapdensity(y, r.d);
    r.a.addcase(shifteddensity(c, r.d));
    centred.addcase(c);
    dens.push_back(static_cast<float>(c));
  }
  r.a.calc();
  centred.calc();
  r.samples = static_cast<std::int64_t>(dens.size());
  const auto diff = static_cast<double>(r.diff);
  for (float c : dens) {
    // d_k >= d as d_k - h against d - h; the terms: the draw and the mean
    // about d, and d - h.
    const auto delta = static_cast<double>(c - centred.mean);
    const double scale = std::fabs(c) + std::fabs(static_cast<double>(centred.mean)) + std::fabs(diff);
    if (permutationatleast(delta, diff, scale)) ++r.greater;
    if (permutationatmost(delta, diff, scale)) ++r.smaller;
    if (permutationatleast(std::fabs(delta), std::fabs(diff), scale)) ++r.absolute;
  }
  return true;
}

}  // namespace vt
