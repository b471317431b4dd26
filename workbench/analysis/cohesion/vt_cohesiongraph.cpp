#include "workbench/analysis/cohesion/vt_cohesiongraph.h"

#include <algorithm>

#include "core/utmat.h"
#include "core/utsmat.h"
#include "kernels/utnodelist.h"

namespace vt {

namespace {

// Offsets and entries from (v, w) pairs with 1 <= v, w <= n: grouped by v,
// each group ascending and without repeats.
void cohesiongraphpack(std::int32_t n, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                       std::vector<std::int32_t>& off, std::vector<std::int32_t>& entries) {
  off.assign(static_cast<std::size_t>(n) + 2, 0);
  for (const auto& [v, w] : pairs) ++off[static_cast<std::size_t>(v) + 1];
  for (std::int32_t v = 1; v <= n; ++v) off[static_cast<std::size_t>(v) + 1] += off[static_cast<std::size_t>(v)];
  entries.assign(pairs.size(), 0);
  std::vector<std::int32_t> at(off.begin(), off.end());
  for (const auto& [v, w] : pairs) entries[static_cast<std::size_t>(at[static_cast<std::size_t>(v)]++)] = w;
  // Sort and drop repeats in place, then close the gaps.
  std::size_t write = 0;
  std::int32_t start = 0;
  for (std::int32_t v = 1; v <= n; ++v) {
    const std::int32_t end = off[static_cast<std::size_t>(v) + 1];
    auto first = entries.begin() + start, last = entries.begin() + end;
    std::sort(first, last);
    last = std::unique(first, last);
    off[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(write);
    for (auto p = first; p != last; ++p) entries[write++] = *p;
    start = end;
  }
  off[static_cast<std::size_t>(n) + 1] = static_cast<std::int32_t>(write);
  off[0] = 0;
  entries.resize(write);
}

}  // namespace

bool cohesiongraph::arc(std::int32_t a, std::int32_t b) const {
  if (a < 1 || a > n) return false;
  return std::binary_search(outbegin(a), outend(a), b);
}

cohesiongraph cohesiongraphof(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs) {
  cohesiongraph g;
  g.n = std::max(n, 0);
  std::vector<std::pair<std::int32_t, std::int32_t>> out, both;
  out.reserve(arcs.size());
  for (const auto& [v, w] : arcs)
    if (v >= 1 && v <= g.n && w >= 1 && w <= g.n && v != w) out.emplace_back(v, w);
  both.reserve(out.size() * 2);
  for (const auto& [v, w] : out) {
    both.emplace_back(v, w);
    both.emplace_back(w, v);
  }
  cohesiongraphpack(g.n, out, g.outoff, g.outs);
  cohesiongraphpack(g.n, both, g.nboff, g.nbs);
  return g;
}

cohesiongraph cohesiongraphof(const tnodelist& g) {
  const std::int32_t n = std::min(g.nr, g.nc);
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  arcs.reserve(static_cast<std::size_t>(std::max<std::int64_t>(g.countarcs(), 0)));
  for (std::int32_t v = 1; v <= n; ++v) {
    const tivec* list = g.listof(v);
    if (!list) continue;
    for (std::int32_t p = 1; p <= list->n; ++p) arcs.emplace_back(v, list->getvalue(p));
  }
  return cohesiongraphof(n, arcs);
}

double valuedties::value(std::int32_t a, std::int32_t b, double absent) const {
  const auto first = outs.begin() + outoff[static_cast<std::size_t>(a)];
  const auto last = outs.begin() + outoff[static_cast<std::size_t>(a) + 1];
  const auto p = std::lower_bound(first, last, b);
  return p != last && *p == b ? outvalues[static_cast<std::size_t>(p - outs.begin())] : absent;
}

valuedties valuedtiesof(const tmat& x, bool (*tie)(double)) {
  valuedties g;
  g.n = std::max(std::min(x.nr, x.nc), 0);
  const auto n = static_cast<std::size_t>(g.n);
  const auto* s = dynamic_cast<const tsmat*>(&x);
  g.outoff.assign(n + 2, 0);
  std::vector<std::int32_t> indegree(n + 2, 0);
  for (std::int32_t i = 1; i <= g.n; ++i) {
    for (std::int32_t j = 1; j <= g.n; ++j) {
      if (i == j) continue;
      const double v = s ? static_cast<double>(s->row(i)[j - 1]) : static_cast<double>(x.fget(i, j));
      if (!tie(v)) continue;
      g.outs.push_back(j);
      g.outvalues.push_back(v);
      ++indegree[static_cast<std::size_t>(j) + 1];
    }
    g.outoff[static_cast<std::size_t>(i) + 1] = static_cast<std::int32_t>(g.outs.size());
  }
  // The in-lists by one counting pass over the out-lists.
  g.inoff.assign(n + 2, 0);
  for (std::size_t j = 1; j <= n; ++j) g.inoff[j + 1] = g.inoff[j] + indegree[j + 1];
  g.ins.assign(g.outs.size(), 0);
  g.invalues.assign(g.outs.size(), 0);
  std::vector<std::int32_t> at(g.inoff.begin(), g.inoff.end());
  for (std::int32_t i = 1; i <= g.n; ++i)
    for (std::int32_t p = g.outoff[static_cast<std::size_t>(i)]; p < g.outoff[static_cast<std::size_t>(i) + 1]; ++p) {
      const auto q = static_cast<std::size_t>(at[static_cast<std::size_t>(g.outs[static_cast<std::size_t>(p)])]++);
      g.ins[q] = i;
      g.invalues[q] = g.outvalues[static_cast<std::size_t>(p)];
    }
  return g;
}

std::vector<std::int32_t> weakcomponents(const cohesiongraph& g, std::int32_t& count) {
  std::vector<std::int32_t> comp(static_cast<std::size_t>(g.n) + 1, 0), queue;
  queue.reserve(static_cast<std::size_t>(g.n));
  count = 0;
  for (std::int32_t s = 1; s <= g.n; ++s) {
    if (comp[static_cast<std::size_t>(s)] != 0) continue;
    comp[static_cast<std::size_t>(s)] = ++count;
    queue.assign(1, s);
    for (std::size_t head = 0; head < queue.size(); ++head)
      for (const std::int32_t* p = g.nbbegin(queue[head]); p != g.nbend(queue[head]); ++p)
        if (comp[static_cast<std::size_t>(*p)] == 0) {
          comp[static_cast<std::size_t>(*p)] = count;
          queue.push_back(*p);
        }
  }
  return comp;
}

std::vector<std::int32_t> strongcomponents(const cohesiongraph& g, std::int32_t& count) {
  // Tarjan's algorithm with an explicit stack of (node, next arc position).
  const auto n = static_cast<std::size_t>(g.n);
  std::vector<std::int32_t> index(n + 1, 0), low(n + 1, 0), raw(n + 1, 0), stack, calls, pos(n + 1, 0);
  std::vector<char> onstack(n + 1, 0);
  std::int32_t next = 0, found = 0;
  for (std::int32_t s = 1; s <= g.n; ++s) {
    if (index[static_cast<std::size_t>(s)] != 0) continue;
    calls.assign(1, s);
    index[static_cast<std::size_t>(s)] = low[static_cast<std::size_t>(s)] = ++next;
    pos[static_cast<std::size_t>(s)] = g.outoff[static_cast<std::size_t>(s)];
    stack.push_back(s);
    onstack[static_cast<std::size_t>(s)] = 1;
    while (!calls.empty()) {
      const std::int32_t v = calls.back();
      const auto vi = static_cast<std::size_t>(v);
      if (pos[vi] < g.outoff[vi + 1]) {
        const std::int32_t w = g.outs[static_cast<std::size_t>(pos[vi]++)];
        const auto wi = static_cast<std::size_t>(w);
        if (index[wi] == 0) {
          index[wi] = low[wi] = ++next;
          pos[wi] = g.outoff[wi];
          stack.push_back(w);
          onstack[wi] = 1;
          calls.push_back(w);
        } else if (onstack[wi]) {
          low[vi] = std::min(low[vi], index[wi]);
        }
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) {
        const auto ui = static_cast<std::size_t>(calls.back());
        low[ui] = std::min(low[ui], low[vi]);
      }
      if (low[vi] == index[vi]) {
        ++found;
        std::int32_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          onstack[static_cast<std::size_t>(w)] = 0;
          raw[static_cast<std::size_t>(w)] = found;
        } while (w != v);
      }
    }
  }
  // Renumbered in the order of each component's lowest node.
  std::vector<std::int32_t> renumber(static_cast<std::size_t>(found) + 1, 0), comp(n + 1, 0);
  count = 0;
  for (std::int32_t v = 1; v <= g.n; ++v) {
    std::int32_t& r = renumber[static_cast<std::size_t>(raw[static_cast<std::size_t>(v)])];
    if (r == 0) r = ++count;
    comp[static_cast<std::size_t>(v)] = r;
  }
  return comp;
}

}  // namespace vt
