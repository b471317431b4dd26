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

// Arcs packed for repeated searches: the arcs of v are head[off[v]] ..
// head[off[v + 1] - 1], in list order, so a search walks two flat arrays
// rather than one list object per node. Nodes 1..n.
struct packedarcs {
  std::int32_t n = 0;
  std::vector<std::int32_t> off, head;

  // each(f) calls f(v, w) for every arc v -> w to keep, 1 <= v, w <= n,
  // grouped by v in ascending order; it is called twice.
  template <class Each>
  void build(std::int32_t nodes, Each each) {
    n = std::max(nodes, 0);
    off.assign(static_cast<std::size_t>(n) + 2, 0);
    each([&](std::int32_t v, std::int32_t) { ++off[static_cast<std::size_t>(v) + 1]; });
    for (std::int32_t v = 1; v <= n; ++v) off[static_cast<std::size_t>(v) + 1] += off[static_cast<std::size_t>(v)];
    head.resize(static_cast<std::size_t>(off[static_cast<std::size_t>(n) + 1]));
    std::size_t at = 0;
    each([&](std::int32_t, std::int32_t w) { head[at++] = w; });
  }
  // From rows of the neighbour-list layout; entries outside 1..n passed over.
  template <class Rows>
  void fromrows(const Rows& rows, std::int32_t nodes) {
    build(nodes, [&](auto f) {
      const std::size_t have = rows.size();
      for (std::int32_t v = 1; v <= n && static_cast<std::size_t>(v) < have; ++v) {
        const auto& row = rows[static_cast<std::size_t>(v)];
        const std::int32_t k = listcount(row);
        for (std::int32_t p = 1; p <= k; ++p) {
          const std::int32_t w = row[static_cast<std::size_t>(p)];
          if (w >= 1 && w <= n) f(v, w);
        }
      }
    });
  }
  // bfsfill over the packed arcs: lev (n + 1 entries, 0 for a node not yet
  // visited) gets 1 at the source and each node found its finder's level + 1.
  void levels(std::int32_t source, std::vector<std::int32_t>& lev, std::vector<std::int32_t>& queue) const {
    if (source < 1 || source > n) return;
    queue.resize(static_cast<std::size_t>(n));
    std::int32_t* lv = lev.data();
    std::int32_t* q = queue.data();
    const std::int32_t* o = off.data();
    const std::int32_t* h = head.data();
    lv[source] = 1;
    q[0] = source;
    std::int32_t tail = 1;
    for (std::int32_t k = 0; k < tail; ++k) {
      const std::int32_t v = q[k];
      const std::int32_t next = lv[v] + 1;
      for (std::int32_t a = o[v], e = o[v + 1]; a < e; ++a) {
        const std::int32_t w = h[a];
        if (lv[w] == 0) {
          lv[w] = next;
          q[tail++] = w;
        }
      }
    }
  }
};

}  // namespace vt
