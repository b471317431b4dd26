#include "kernels/stats/udensitybootstrap.h"

#include <cstdint>

#include "kernels/random/urangen.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

// A pair of two different nodes of 1..n (n >= 2).
void bootstrapotherpair(std::int32_t n, std::int32_t& u, std::int32_t& v) {
  u = randint(1, n);
  v = randint(1, n);
  while (v == u) v = randint(1, n);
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

}  // namespace vt
