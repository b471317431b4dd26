#pragma once
// Small pieces that the graph searches share: the count of a list row that
// may claim more than it holds, and the breadth-first fill of levels over
// rows of the neighbour-list layout (count in element 0, neighbours after it).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vt {

// The number of listed neighbours a row really holds.
inline std::int32_t listcount(const std::vector<std::int32_t>& row) {
  if (row.empty()) return 0;
  return std::clamp<std::int32_t>(row[0], 0, static_cast<std::int32_t>(row.size()) - 1);
}

// Breadth-first levels over rows 1..n: lev (n + 1 entries) holds 0 for a node
// not yet visited; the source gets 1 and each node found its finder's level
// + 1. Neighbours outside 1..n are passed over; a source outside them does
// nothing. queue is work space.
template <class Rows>
void bfsfill(const Rows& rows, std::int32_t n, std::int32_t source, std::vector<std::int32_t>& lev,
             std::vector<std::int32_t>& queue) {
  if (source < 1 || source > n) return;
  queue.clear();
  queue.reserve(static_cast<std::size_t>(n));
  lev[static_cast<std::size_t>(source)] = 1;
  queue.push_back(source);
  const std::size_t have = rows.size();
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t i = queue[head];
    if (static_cast<std::size_t>(i) >= have) continue;
    const auto& row = rows[static_cast<std::size_t>(i)];
    const std::int32_t next = lev[static_cast<std::size_t>(i)] + 1;
    const std::int32_t k = listcount(row);
    for (std::int32_t p = 1; p <= k; ++p) {
      const std::int32_t x = row[static_cast<std::size_t>(p)];
      if (x >= 1 && x <= n && lev[static_cast<std::size_t>(x)] == 0) {
        lev[static_cast<std::size_t>(x)] = next;
        queue.push_back(x);
      }
    }
  }
}

}  // namespace vt
