/*
 * Counts shortest paths for one target column at a time, adding up the counts of neighbours one
 * step nearer to the target.
 */
#include "workbench/analysis/centrality/vt_geodesiccounts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"

namespace vt {

smallint countgeodesics(matrix& g, const simatrix& d) {
  const std::int32_t n = d.nr;
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::vector<double> count(static_cast<std::size_t>(n) + 1);
  for (std::int32_t j = 1; j <= n; ++j) {
    // Every k that counts for v is one less from j than v, so it comes first.
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return d.iget(a, j) < d.iget(b, j); });
    for (const std::int32_t v : order) {
      // A node at distance 2 whose two neighbours at distance 1 have count 1 each gets 2. count
      // still holds the previous target's values, so the sorted order is what ensures that each k
      // read here is already renewed.
      double c = 0;
      if (v == j) c = 1;
      else
        for (std::int32_t k = 1; k <= n; ++k)
          if (k != v && d.iget(v, k) == 1 && d.iget(k, j) == d.iget(v, j) - 1) c += count[static_cast<std::size_t>(k)];
      count[static_cast<std::size_t>(v)] = c;
    }
    for (std::int32_t i = 1; i <= n; ++i) g.fput(i, j, count[static_cast<std::size_t>(i)]);
  }
  return 0;
}

}  // namespace vt
