#pragma once
// Euclidean distances of n random points in the unit square, from a fixed
// seed: the proximity matrix of the clustering benchmarks.
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"

namespace vt::bench {

inline void pointdistances(vt::smatrix& m, std::int32_t n, std::uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::pair<double, double>> p(static_cast<std::size_t>(n));
  for (auto& q : p) q = {u(gen), u(gen)};
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const auto& a = p[static_cast<std::size_t>(i - 1)];
      const auto& b = p[static_cast<std::size_t>(j - 1)];
      m.setvalue(i, j, static_cast<float>(std::hypot(a.first - b.first, a.second - b.second)));
    }
}

// Average linkage on a copy of the distances d (the kernel works in its
// cells): each level's partition and height; returns the number of levels.
inline std::int32_t averagelevels(const vt::smatrix& d, vt::simatrix& part, vt::svector& levels) {
  vt::smatrix work;
  work.allocsize(d.nr, d.nc);
  work.cell = d.cell;
  std::int32_t K = 0;
  vt::hiercluster(part, work, false, levels, K, vt::weightedaverage);
  return K;
}

}  // namespace vt::bench
