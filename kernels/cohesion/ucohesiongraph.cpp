/*
 * Packs an arc list, a node list or a valued matrix into flat adjacency lists, then labels
 * components and core numbers by walking them. The node-list builder goes through the arc-list
 * builder, so both apply the same filtering of heads and loops. The searches index their tables
 * directly by head without a range check, so they depend on that filtering. They only read the
 * graph and keep their working state in local tables, so their order of calls is free.
 */
#include "kernels/cohesion/ucohesiongraph.h"

#include <algorithm>

#include "core/matrices/utmat.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

cohesiongraph cohesiongraphof(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs) {
  cohesiongraph g;
  // A negative n becomes 0, which makes the range test below drop every arc.
  g.n = std::max(n, 0);
  std::vector<std::pair<std::int32_t, std::int32_t>> out, both;
  out.reserve(arcs.size());
  for (const auto& [v, w] : arcs)
    if (v >= 1 && v <= g.n && w >= 1 && w <= g.n && v != w) out.emplace_back(v, w);
  // Each arc is entered from both ends, so a mutual tie 1 -> 2, 2 -> 1 gives (1,2) and (2,1) twice
  // each; sortunique in pack reduces them to one apiece, which keeps neighbour counts right.
  both.reserve(out.size() * 2);
  for (const auto& [v, w] : out) {
    both.emplace_back(v, w);
    both.emplace_back(w, v);
  }
  auto pack = [n = g.n](packedarcs& p, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    p.build(n, [&pairs](auto f) {
      for (const auto& [v, w] : pairs) f(v, w);
    });
    p.sortunique();
  };
  pack(g.out, out);
  pack(g.nb, both);
  return g;
}

cohesiongraph cohesiongraphof(const tnodelist& g) {
  // Rows beyond the smaller dimension are not read, and heads beyond it fall to the range test of
  // the other overload.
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
  const auto first = out.begin(a), last = out.end(a);
  // The search needs the heads of a ascending. The position found, counted from the start of the
  // whole head array, also indexes the parallel value array.
  const auto p = std::lower_bound(first, last, b);
  return p != last && *p == b ? out.value[static_cast<std::size_t>(p - out.head.data())] : absent;
}

valuedties valuedtiesof(const tmat& x, bool (*tie)(double)) {
  valuedties g;
  g.n = std::max(std::min(x.nr, x.nc), 0);
  const auto* s = dynamic_cast<const tsmat*>(&x);
  g.out.fromvaluedcells(g.n, [&](std::int32_t i, std::int32_t j, double& v) {
    // Returning false leaves the cell out; v is filled before tie is asked, so a kept cell carries
    // its value.
    if (i == j) return false;
    v = s ? static_cast<double>(s->row(i)[j - 1]) : static_cast<double>(x.fget(i, j));
    return tie(v);
  });
  g.in = g.out.reversed();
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
    // The queue grows while it is walked. A node is numbered when it is pushed, not when it is
    // taken out, so it enters at most once.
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
  // An index of 0 means not yet visited. pos holds absolute positions in out.head, so a node
  // resumes its arcs where it left off when it returns to the top of calls.
  std::vector<std::int32_t> index(n + 1, 0), low(n + 1, 0), raw(n + 1, 0), stack, calls, pos(n + 1, 0);
  std::vector<char> onstack(n + 1, 0);
  std::int32_t next = 0, found = 0;
  for (std::int32_t s = 1; s <= g.n; ++s) {
    if (index[static_cast<std::size_t>(s)] != 0) continue;
    calls.assign(1, s);
    index[static_cast<std::size_t>(s)] = low[static_cast<std::size_t>(s)] = ++next;
    pos[static_cast<std::size_t>(s)] = g.out.off[static_cast<std::size_t>(s)];
    stack.push_back(s);
    onstack[static_cast<std::size_t>(s)] = 1;
    while (!calls.empty()) {
      const std::int32_t v = calls.back();
      const auto vi = static_cast<std::size_t>(v);
      if (pos[vi] < g.out.off[vi + 1]) {
        const std::int32_t w = g.out.head[static_cast<std::size_t>(pos[vi]++)];
        const auto wi = static_cast<std::size_t>(w);
        if (index[wi] == 0) {
          index[wi] = low[wi] = ++next;
          pos[wi] = g.out.off[wi];
          stack.push_back(w);
          onstack[wi] = 1;
          calls.push_back(w);
        } else if (onstack[wi]) {
          // Only nodes still on the stack count: one already popped belongs to a finished
          // component, and using its index could wrongly join the two.
          low[vi] = std::min(low[vi], index[wi]);
        }
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) {
        const auto ui = static_cast<std::size_t>(calls.back());
        // Stands in for the return of a recursive call: what the finished node can reach back to
        // is passed to its caller.
        low[ui] = std::min(low[ui], low[vi]);
      }
      // Nothing below v reaches an earlier open node, so v and everything above it on the stack
      // form one component.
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
  // Components are found sinks first. With 1 -> 2, 2 -> 1 and 2 -> 3, node 3 gets raw 1 and nodes
  // 1 and 2 raw 2; this pass turns them into 2 and 1.
  count = 0;
  for (std::int32_t v = 1; v <= g.n; ++v) {
    std::int32_t& r = renumber[static_cast<std::size_t>(raw[static_cast<std::size_t>(v)])];
    if (r == 0) r = ++count;
    comp[static_cast<std::size_t>(v)] = r;
  }
  return comp;
}

std::vector<std::int32_t> coreness(const cohesiongraph& g) {
  // Nodes kept sorted by current degree in one array, with the start of
  // each degree's run: removing the lowest node lowers each later
  // neighbour's degree by moving it to the front of its run.
  const auto n = static_cast<std::size_t>(std::max(g.n, 0));
  std::vector<std::int32_t> deg(n + 1, 0), pos(n + 1, 0), order(n + 1, 0);
  std::int32_t maxdeg = 0;
  for (std::int32_t v = 1; v <= g.n; ++v) {
    deg[static_cast<std::size_t>(v)] = g.neighbourcount(v);
    maxdeg = std::max(maxdeg, deg[static_cast<std::size_t>(v)]);
  }
  // Counts go one cell up so that the running sum yields run starts. Degrees 1, 2, 1 give start =
  // 0, 0, 2, 3 and the order 1, 3, 2.
  std::vector<std::int32_t> start(static_cast<std::size_t>(maxdeg) + 2, 0);
  for (std::int32_t v = 1; v <= g.n; ++v) ++start[static_cast<std::size_t>(deg[static_cast<std::size_t>(v)]) + 1];
  for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  {
    // Filling advances a copy, because the peeling still needs the run starts.
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t v = 1; v <= g.n; ++v) {
      const auto d = static_cast<std::size_t>(deg[static_cast<std::size_t>(v)]);
      pos[static_cast<std::size_t>(v)] = fill[d];
      order[static_cast<std::size_t>(fill[d]++)] = v;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t v = order[i];
    const std::int32_t dv = deg[static_cast<std::size_t>(v)];
    for (const std::int32_t* w = g.nbbegin(v); w != g.nbend(v); ++w) {
      const auto u = static_cast<std::size_t>(*w);
      const std::int32_t du = deg[u];
      // Covers neighbours already peeled and those at the current level. No degree drops below the
      // level being peeled, which is why deg ends as the core number.
      if (du <= dv) continue;
      // Swap u with the first node of its run, then shrink the run.
      const std::int32_t first = start[static_cast<std::size_t>(du)];
      const std::int32_t other = order[static_cast<std::size_t>(first)];
      if (other != *w) {
        order[static_cast<std::size_t>(pos[u])] = other;
        pos[static_cast<std::size_t>(other)] = pos[u];
        order[static_cast<std::size_t>(first)] = *w;
        pos[u] = first;
      }
      // Moving the boundary past u makes it the last node of the run one degree lower, so the
      // order stays sorted without moving others.
      ++start[static_cast<std::size_t>(du)];
      --deg[u];
    }
  }
  return deg;
}

}  // namespace vt
