#pragma once
// What the graph searches share: the count of a list row that may claim more
// than it holds, the breadth-first fill of levels over rows of the
// neighbour-list layout (count in element 0, neighbours after it), and
// packedarcs, the one packed (offset, head) graph of the kernels, with arc
// tails and arc values as options, and valuedarcs, the same with a value of
// any type beside each arc. The betweenness search (ubrandes.h), the
// cohesion graphs (ucohesiongraph.h), path algebra, the structural holes
// and the node and adjacency lists' searches all walk it.
// Cost: building O(n + arcs) (sortunique adds a sort of each list); a
// breadth-first search O(n + arcs). Failure: std::bad_alloc only (the row by
// row builders throw it too for more arcs than the int offsets hold).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "core/general/unonzerocells.h"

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

// f(w) for each cell w = 1..n of a row of n cells whose bytes are not all
// zero, in column order (eachnonzeroslot over the cells' bytes). A cell
// passed on may still hold the value 0 (a negative zero, padding): f tests
// the value.
template <class Cell, class F>
void eachnonzerocell(const Cell* r, std::int32_t n, F f) {
  eachnonzeroslot(r, n, sizeof(Cell), f);
}

// The one packed graph of the kernels: the arcs of v are head[off[v]] ..
// head[off[v + 1] - 1], in the order given, so a search walks two flat
// arrays rather than one list object per node. Nodes 1..n. Two parts are
// optional: tail[a], the node arc a leaves (for kernels that sum per arc),
// and value[a], the arc's value (for valued relations). Building is
// O(n + arcs); nothing is checked beyond what each builder says.
struct packedarcs {
  std::int32_t n = 0;
  std::vector<std::int32_t> off, head;
  std::vector<std::int32_t> tail;  // empty unless built with tails
  std::vector<double> value;       // empty unless built with values

  const std::int32_t* begin(std::int32_t v) const { return head.data() + off[static_cast<std::size_t>(v)]; }
  const std::int32_t* end(std::int32_t v) const { return head.data() + off[static_cast<std::size_t>(v) + 1]; }
  std::int32_t degree(std::int32_t v) const {
    return off[static_cast<std::size_t>(v) + 1] - off[static_cast<std::size_t>(v)];
  }
  std::int64_t arccount() const { return static_cast<std::int64_t>(head.size()); }
  // Whether v -> w is an arc, by binary search: the lists must be ascending
  // (sortunique). False for v outside 1..n.
  bool has(std::int32_t v, std::int32_t w) const { return v >= 1 && v <= n && std::binary_search(begin(v), end(v), w); }

  // each(f) calls f(v, w) for every arc v -> w to keep, 1 <= v, w <= n; it
  // is called twice. Each list keeps the order of the calls.
  template <class Each>
  void build(std::int32_t nodes, Each each, bool tails = false) {
    n = std::max(nodes, 0);
    off.assign(static_cast<std::size_t>(n) + 2, 0);
    each([&](std::int32_t v, std::int32_t) { ++off[static_cast<std::size_t>(v) + 1]; });
    for (std::int32_t v = 1; v <= n; ++v) off[static_cast<std::size_t>(v) + 1] += off[static_cast<std::size_t>(v)];
    const std::size_t m = static_cast<std::size_t>(off[static_cast<std::size_t>(n) + 1]);
    head.assign(m, 0);
    value.clear();
    if (tails) tail.assign(m, 0);
    else tail.clear();
    std::vector<std::int32_t> at(off.begin(), off.end() - 1);
    each([&](std::int32_t v, std::int32_t w) {
      const std::int32_t a = at[static_cast<std::size_t>(v)]++;
      head[static_cast<std::size_t>(a)] = w;
      if (tails) tail[static_cast<std::size_t>(a)] = v;
    });
  }
  // From rows of the neighbour-list layout; entries outside 1..n passed over.
  template <class Rows>
  void fromrows(const Rows& rows, std::int32_t nodes, bool tails = false) {
    build(
        nodes,
        [&](auto f) {
          const std::size_t have = rows.size();
          for (std::int32_t v = 1; v <= n && static_cast<std::size_t>(v) < have; ++v) {
            const auto& row = rows[static_cast<std::size_t>(v)];
            const std::int32_t k = listcount(row);
            for (std::int32_t p = 1; p <= k; ++p) {
              const std::int32_t w = row[static_cast<std::size_t>(p)];
              if (w >= 1 && w <= n) f(v, w);
            }
          }
        },
        tails);
  }
  // In one pass over the cells of an n x n relation: arc(v, w) says whether
  // v -> w is an arc, called once for each cell, row by row.
  template <class Arc>
  void fromcells(std::int32_t nodes, Arc arc) {
    startcells(nodes);
    for (std::int32_t v = 1; v <= n; ++v) {
      for (std::int32_t w = 1; w <= n; ++w)
        if (arc(v, w)) head.push_back(w);
      closerow(v);
    }
  }
  // The same with values: cell(v, w, x) says whether v -> w is an arc and
  // sets its value x.
  template <class Cell>
  void fromvaluedcells(std::int32_t nodes, Cell cell) {
    startcells(nodes);
    for (std::int32_t v = 1; v <= n; ++v) {
      for (std::int32_t w = 1; w <= n; ++w) {
        double x = 0;
        if (!cell(v, w, x)) continue;
        head.push_back(w);
        value.push_back(x);
      }
      closerow(v);
    }
  }
  // Each list ascending without repeats (a graph without values or tails).
  void sortunique() {
    std::size_t write = 0;
    std::int32_t start = 0;
    for (std::int32_t v = 1; v <= n; ++v) {
      const std::int32_t stop = off[static_cast<std::size_t>(v) + 1];
      auto first = head.begin() + start, last = head.begin() + stop;
      std::sort(first, last);
      last = std::unique(first, last);
      off[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(write);
      for (auto p = first; p != last; ++p) head[write++] = *p;
      start = stop;
    }
    off[0] = 0;
    off[static_cast<std::size_t>(n) + 1] = static_cast<std::int32_t>(write);
    head.resize(write);
  }
  // The reversed arcs w -> v, with their values: each list ascending by
  // tail when this graph's lists are taken in node order.
  packedarcs reversed() const {
    std::vector<double> rv(value.empty() ? 0 : head.size());
    packedarcs r = reversedeach([&](std::size_t q, std::size_t a) {
      if (!value.empty()) rv[q] = value[a];
    });
    r.value = std::move(rv);
    return r;
  }
  // The reversed arcs alone; carry(q, a) for each, q the reversed arc of
  // arc a, so a caller can carry values of its own along.
  template <class Carry>
  packedarcs reversedeach(Carry carry) const {
    packedarcs r;
    r.n = n;
    r.off.assign(static_cast<std::size_t>(n) + 2, 0);
    for (const std::int32_t w : head) ++r.off[static_cast<std::size_t>(w) + 1];
    for (std::int32_t v = 1; v <= n; ++v) r.off[static_cast<std::size_t>(v) + 1] += r.off[static_cast<std::size_t>(v)];
    r.head.assign(head.size(), 0);
    std::vector<std::int32_t> at(r.off.begin(), r.off.end() - 1);
    for (std::int32_t v = 1; v <= n; ++v)
      for (std::int32_t a = off[static_cast<std::size_t>(v)]; a < off[static_cast<std::size_t>(v) + 1]; ++a) {
        const auto q = static_cast<std::size_t>(at[static_cast<std::size_t>(head[static_cast<std::size_t>(a)])]++);
        r.head[q] = v;
        carry(q, static_cast<std::size_t>(a));
      }
    return r;
  }
  // Row by row in node order: startcells, the arcs of row v pushed onto
  // head, then closerow(v), for v = 1..n each once. Throws std::bad_alloc
  // when the arcs pass what the offsets hold.
  void closerow(std::int32_t v) {
    if (head.size() > static_cast<std::size_t>(INT32_MAX)) throw std::bad_alloc();
    off[static_cast<std::size_t>(v) + 1] = static_cast<std::int32_t>(head.size());
  }
  void startcells(std::int32_t nodes) {
    n = std::max(nodes, 0);
    off.assign(static_cast<std::size_t>(n) + 2, 0);
    head.clear();
    tail.clear();
    value.clear();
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

// A packedarcs with a value of type V beside each arc: value[a] belongs to
// arc a (head[a]), for arcs that carry a float or several numbers where
// packedarcs's one double would not do (the structural-holes shares).
template <class V>
struct valuedarcs {
  packedarcs arcs;
  std::vector<V> value;

  void start(std::int32_t nodes) {
    arcs.startcells(nodes);
    value.clear();
  }
  // Row by row as for packedarcs: add the arcs of row v, then closerow(v).
  void add(std::int32_t w, const V& x) {
    arcs.head.push_back(w);
    value.push_back(x);
  }
  void closerow(std::int32_t v) { arcs.closerow(v); }
  // The reversed arcs with their values, each list ascending by tail.
  valuedarcs reversed() const {
    valuedarcs r;
    r.value.resize(value.size());
    r.arcs = arcs.reversedeach([&](std::size_t q, std::size_t a) { r.value[q] = value[a]; });
    return r;
  }
};

// The cells of an n x n float matrix handed a row at a time (nextrow()
// gives rows 1..nodes in turn, n cells each, or null when it cannot): for
// each cell whose bytes are not all zero, in column order, keep(v, w, x)
// says whether v -> w is an arc of value x. Most cells of a network are
// zero and are passed over by their bytes. False when a row cannot be had
// (the arcs hold the rows before it).
template <class Next, class Keep>
bool packfloatrows(valuedarcs<float>& g, std::int32_t nodes, Next nextrow, Keep keep) {
  g.start(nodes);
  const std::int32_t n = g.arcs.n;
  for (std::int32_t v = 1; v <= n; ++v) {
    const float* row = nextrow();
    if (row == nullptr) return false;
    eachnonzeroslot(row, n, sizeof(float), [&](std::int32_t w) {
      const float x = row[w - 1];
      if (keep(v, w, x)) g.add(w, x);
    });
    g.closerow(v);
  }
  return true;
}

}  // namespace vt
