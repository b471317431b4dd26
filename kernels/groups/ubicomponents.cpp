#include "kernels/groups/ubicomponents.h"

#include <algorithm>

namespace vt {

std::vector<std::vector<std::int32_t>> biconnectedblocks(const packedarcs& g) {
  const std::int32_t n = g.n;
  const std::vector<std::int32_t>& first = g.off;
  const std::vector<std::int32_t>& nbr = g.head;
  const auto nn = static_cast<std::size_t>(n) + 1;
  std::vector<std::int32_t> number(nn, 0), low(nn, 0), parent(nn, 0);
  std::vector<std::int32_t> next(nn, 0);
  std::vector<std::int32_t> path, pending;
  std::vector<std::vector<std::int32_t>> blocks;
  std::int32_t counter = 0;
  for (std::int32_t r = 1; r <= n; ++r) {
    if (number[static_cast<std::size_t>(r)] != 0) continue;
    number[static_cast<std::size_t>(r)] = low[static_cast<std::size_t>(r)] = ++counter;
    next[static_cast<std::size_t>(r)] = first[static_cast<std::size_t>(r)];
    pending.push_back(r);
    path.assign(1, r);
    while (!path.empty()) {
      const std::int32_t v = path.back();
      const auto vv = static_cast<std::size_t>(v);
      if (next[vv] < first[vv + 1]) {
        const std::int32_t w = nbr[static_cast<std::size_t>(next[vv]++)];
        const auto ww = static_cast<std::size_t>(w);
        if (number[ww] == 0) {
          number[ww] = low[ww] = ++counter;
          parent[ww] = v;
          next[ww] = first[ww];
          pending.push_back(w);
          path.push_back(w);
        } else if (number[ww] < low[vv]) {
          low[vv] = number[ww];
        }
        continue;
      }
      // v is finished: its parent learns its low value, and v may close a block.
      path.pop_back();
      const std::int32_t u = parent[vv];
      if (u == 0) continue;
      const auto uu = static_cast<std::size_t>(u);
      low[uu] = std::min(low[uu], low[vv]);
      if (low[vv] >= number[uu]) {
        std::vector<std::int32_t> block;
        while (!pending.empty() && number[static_cast<std::size_t>(pending.back())] >= number[vv]) {
          block.push_back(pending.back());
          pending.pop_back();
        }
        block.push_back(u);
        std::sort(block.begin(), block.end());
        blocks.push_back(std::move(block));
      }
    }
    pending.clear();
  }
  return blocks;
}

}  // namespace vt
