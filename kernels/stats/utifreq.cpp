/*
 * Sorts the codes so that equal ones lie side by side, then counts each run as one category, with
 * map holding its code and vals its count and proportion. Heterogeneity is computed from those
 * proportions, so it has to follow run or calc.
 */
#include "kernels/stats/utifreq.h"

#include <new>
#include <string>

#include "core/vectors/utvfreq.h"

namespace vt {

void tifreq::run(tivec& v) {
  bign = v.n;
  if (bign <= 0) return;
  map.allocate(bign, true);
  map.n = 0;
  // Sized for the case that every code differs, slot 0 staying unused. Codes 3, 1, 3 end as
  // categories 1 and 3 with counts 1 and 2.
  vals.assign(static_cast<std::size_t>(bign) + 1, tcat{});
  v.sort('A');
  for (std::int32_t i = 1; i <= bign; ++i) {
    // Sorted, so a code is new exactly when it differs from the last category.
    if (map.n == 0 || map.last() != v[i]) map.iappend(v[i]);
    ++vals[static_cast<std::size_t>(map.n)].f;
  }
  ncats = map.n;
  for (std::int32_t c = 1; c <= ncats; ++c) {
    tcat& x = vals[static_cast<std::size_t>(c)];
    x.p = static_cast<float>(static_cast<double>(x.f) / bign);
  }
  vals.resize(static_cast<std::size_t>(ncats) + 1);
}

void tifreq::calcheterogeneity() {
  extended s = 0;
  for (std::int32_t c = 1; c <= ncats; ++c) {
    extended p = vals[static_cast<std::size_t>(c)].p;
    s += p * p;
  }
  het = static_cast<float>(1 - s);
}

bool tifreq::saveasmatrix(tsmat& m) const {
  return savefrequencytable(m, ncats, [this](std::int32_t c) {
    const tcat& x = vals[static_cast<std::size_t>(c)];
    return frequencyrow{x.f, x.p, std::to_string(map[c])};
  });
}

}  // namespace vt
