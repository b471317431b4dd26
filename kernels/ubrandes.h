#pragma once
// The search and accumulation of the betweenness kernels from one source
// (Brandes 2001), shared by the kernels over neighbour lists, adjacency
// lists and node lists: the arcs packed in one block, predecessor room of
// one entry per arc (O(arcs) in all), and per source a breadth-first search
// that counts shortest paths followed by the accumulation of dependencies in
// reverse order of discovery, each predecessor list in the order appended.
#include <cstdint>
#include <vector>

#include "kernels/ugraphsearch.h"

namespace vt {

// The arcs of the lists in one block: the arcs of v are head[off[v]] ..
// head[off[v + 1] - 1], in list order; tail[a] is the node arc a leaves.
// predoff gives each node room for one predecessor entry per arc into it,
// so the predecessor lists of a search take O(arcs) in all.
struct flatgraph {
  std::int32_t n = 0;
  std::vector<std::int32_t> off, head, tail, predoff;
};

// g := the arcs that each(f) names, f(v, w) for every arc v -> w to keep
// (1 <= v, w <= n), grouped by v in ascending order; each is called twice.
template <class Each>
void flattenarcs(std::int32_t n, Each each, flatgraph& g, bool tails) {
  g.n = n;
  g.off.assign(static_cast<std::size_t>(n) + 2, 0);
  g.predoff.assign(static_cast<std::size_t>(n) + 2, 0);
  each([&](std::int32_t v, std::int32_t w) {
    ++g.off[static_cast<std::size_t>(v) + 1];
    ++g.predoff[static_cast<std::size_t>(w) + 1];
  });
  for (std::int32_t v = 1; v <= n; ++v) {
    g.off[static_cast<std::size_t>(v) + 1] += g.off[static_cast<std::size_t>(v)];
    g.predoff[static_cast<std::size_t>(v) + 1] += g.predoff[static_cast<std::size_t>(v)];
  }
  const std::size_t m = static_cast<std::size_t>(g.off[static_cast<std::size_t>(n) + 1]);
  g.head.assign(m, 0);
  if (tails) g.tail.assign(m, 0);
  std::vector<std::int32_t> at(g.off.begin(), g.off.end() - 1);
  each([&](std::int32_t v, std::int32_t w) {
    const std::int32_t a = at[static_cast<std::size_t>(v)]++;
    g.head[static_cast<std::size_t>(a)] = w;
    if (tails) g.tail[static_cast<std::size_t>(a)] = v;
  });
}

// From rows of the neighbour-list layout (count in element 0); entries
// outside 1..n are passed over.
template <class Rows>
void flatten(const Rows& rows, std::int32_t n, flatgraph& g, bool tails) {
  const std::size_t have = rows.size();
  flattenarcs(
      n,
      [&](auto f) {
        for (std::int32_t v = 1; v <= n && static_cast<std::size_t>(v) < have; ++v) {
          const auto& row = rows[static_cast<std::size_t>(v)];
          const std::int32_t k = listcount(row);
          for (std::int32_t p = 1; p <= k; ++p) {
            const std::int32_t w = row[static_cast<std::size_t>(p)];
            if (w >= 1 && w <= n) f(v, w);
          }
        }
      },
      g, tails);
}

// One source's search and accumulation. Real is the precision of sigma and
// delta. With arcs the predecessor entries hold the arc (v -> w) rather
// than v, for the kernels that sum shares per arc.
template <class Real, bool arcs = false>
class brandes {
 public:
  explicit brandes(const flatgraph& g)
      : g_(g),
        dist_(static_cast<std::size_t>(g.n) + 1, -1),
        sigma_(static_cast<std::size_t>(g.n) + 1, 0),
        delta_(static_cast<std::size_t>(g.n) + 1, 0),
        order_(static_cast<std::size_t>(g.n)),
        predcount_(static_cast<std::size_t>(g.n) + 1, 0),
        pred_(static_cast<std::size_t>(g.predoff[static_cast<std::size_t>(g.n) + 1])) {}

  // Step 1 and 2: distances, path counts and predecessors from s; order_
  // holds the nodes in order of discovery (the queue, and the stack read
  // backwards).
  void search(std::int32_t s) {
    std::int32_t* dist = dist_.data();
    Real* sigma = sigma_.data();
    Real* delta = delta_.data();
    std::int32_t* pc = predcount_.data();
    for (std::int32_t k = 0; k < reached_; ++k) {
      const std::int32_t v = order_[static_cast<std::size_t>(k)];
      dist[v] = -1;
      sigma[v] = 0;
      delta[v] = 0;
      pc[v] = 0;
    }
    const std::int32_t* off = g_.off.data();
    const std::int32_t* head = g_.head.data();
    const std::int32_t* poff = g_.predoff.data();
    std::int32_t* pred = pred_.data();
    std::int32_t* order = order_.data();
    dist[s] = 0;
    sigma[s] = 1;
    order[0] = s;
    std::int32_t tail = 1;
    for (std::int32_t h = 0; h < tail; ++h) {
      const std::int32_t v = order[h];
      const std::int32_t dv = dist[v] + 1;
      const Real sv = sigma[v];
      for (std::int32_t a = off[v], e = off[v + 1]; a < e; ++a) {
        const std::int32_t w = head[a];
        std::int32_t dw = dist[w];
        if (dw < 0) {
          dw = dv;
          dist[w] = dv;
          order[tail++] = w;
        }
        if (dw == dv) {
          sigma[w] += sv;
          pred[poff[w] + pc[w]++] = arcs ? a : v;
        }
      }
    }
    reached_ = tail;
  }

  // Steps 3 and 4: onshare(v, w, entry, share) for every predecessor entry
  // in the order appended (it may return the share rounded), then
  // onnode(w, delta(w)) for w != s.
  template <class Share, class Node>
  void accumulate(std::int32_t s, Share onshare, Node onnode) {
    const Real* sigma = sigma_.data();
    Real* delta = delta_.data();
    const std::int32_t* poff = g_.predoff.data();
    const std::int32_t* pc = predcount_.data();
    const std::int32_t* pred = pred_.data();
    const std::int32_t* tail = arcs ? g_.tail.data() : nullptr;
    for (std::int32_t k = reached_ - 1; k >= 0; --k) {
      const std::int32_t w = order_[static_cast<std::size_t>(k)];
      const Real sw = sigma[w];
      const Real dw = 1 + delta[w];
      for (std::int32_t p = poff[w], e = poff[w] + pc[w]; p < e; ++p) {
        const std::int32_t entry = pred[p];
        const std::int32_t v = arcs ? tail[entry] : entry;
        delta[v] += onshare(v, w, entry, sigma[v] / sw * dw);
      }
      if (w != s) onnode(w, delta[w]);
    }
  }

  // Steps 3 and 4 with a weight in place of the 1 of each share:
  // weight(v, w, x) gives false to pass the predecessor v of w over, else
  // sets x; the share is sigma(v) / sigma(w) x (x + delta(w)). Then
  // onnode(w, delta(w)) for w != s.
  template <class Weight, class Node>
  void accumulateweighted(std::int32_t s, Weight weight, Node onnode) {
    const Real* sigma = sigma_.data();
    Real* delta = delta_.data();
    const std::int32_t* poff = g_.predoff.data();
    const std::int32_t* pc = predcount_.data();
    const std::int32_t* pred = pred_.data();
    for (std::int32_t k = reached_ - 1; k >= 0; --k) {
      const std::int32_t w = order_[static_cast<std::size_t>(k)];
      const Real sw = sigma[w];
      const Real dw = delta[w];
      for (std::int32_t p = poff[w], e = poff[w] + pc[w]; p < e; ++p) {
        const std::int32_t v = arcs ? g_.tail[static_cast<std::size_t>(pred[p])] : pred[p];
        Real x = 1;
        if (weight(v, w, x)) delta[v] += sigma[v] / sw * (x + dw);
      }
      if (w != s) onnode(w, delta[w]);
    }
  }

  // The node kernel's accumulation, without callbacks.
  void accumulatenodes(std::int32_t s, double* bet) {
    accumulate(
        s, [](std::int32_t, std::int32_t, std::int32_t, Real share) { return share; },
        [bet](std::int32_t w, Real d) { bet[w] += static_cast<double>(d); });
  }

  std::int32_t reached() const { return reached_; }
  std::int32_t dist(std::int32_t v) const { return dist_[static_cast<std::size_t>(v)]; }
  Real sigma(std::int32_t v) const { return sigma_[static_cast<std::size_t>(v)]; }
  Real delta(std::int32_t v) const { return delta_[static_cast<std::size_t>(v)]; }
  std::int32_t node(std::int32_t k) const { return order_[static_cast<std::size_t>(k)]; }

 private:
  const flatgraph& g_;
  std::vector<std::int32_t> dist_;
  std::vector<Real> sigma_, delta_;
  std::vector<std::int32_t> order_, predcount_, pred_;
  std::int32_t reached_ = 0;
};

}  // namespace vt
