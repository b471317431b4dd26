#pragma once
// The search and accumulation of the betweenness kernels from one source,
// shared by the kernels over neighbour lists, adjacency lists and node lists.
// Definition: the dependency of s on v sums sigma(s, t | v) / sigma(s, t)
// over targets t; betweenness sums it over sources.
// Source: "A faster algorithm for betweenness centrality", J. of Mathematical
// Sociology 25 (2001) 163-177.
// Cost: per source O(n + arcs) time; predecessor room of one entry per arc
// into a node (O(arcs) in all), made once per search object. The search
// counts shortest paths breadth first, the accumulation adds dependencies in
// reverse order of discovery, each predecessor list in the order appended.
// Failure: none beyond std::bad_alloc from the allocations.
#include <cstdint>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

// One source's search and accumulation. Real is the precision of sigma and
// delta. With arcs the predecessor entries hold the arc (v -> w) rather
// than v, for the kernels that sum shares per arc.
template <class Real, bool arcs = false>
class brandes {
 public:
  // g: packedarcs, with tails when arcs.
  explicit brandes(const packedarcs& g)
      : g_(g),
        predoff_(predecessorroom(g)),
        dist_(static_cast<std::size_t>(g.n) + 1, -1),
        sigma_(static_cast<std::size_t>(g.n) + 1, 0),
        delta_(static_cast<std::size_t>(g.n) + 1, 0),
        order_(static_cast<std::size_t>(g.n)),
        predcount_(static_cast<std::size_t>(g.n) + 1, 0),
        pred_(static_cast<std::size_t>(predoff_[static_cast<std::size_t>(g.n) + 1])) {}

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
    const std::int32_t* poff = predoff_.data();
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
    const std::int32_t* poff = predoff_.data();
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
    const std::int32_t* poff = predoff_.data();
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
  // Room for one predecessor entry per arc into each node.
  static std::vector<std::int32_t> predecessorroom(const packedarcs& g) {
    std::vector<std::int32_t> room(static_cast<std::size_t>(g.n) + 2, 0);
    for (const std::int32_t w : g.head) ++room[static_cast<std::size_t>(w) + 1];
    for (std::int32_t v = 1; v <= g.n; ++v) room[static_cast<std::size_t>(v) + 1] += room[static_cast<std::size_t>(v)];
    return room;
  }

  const packedarcs& g_;
  std::vector<std::int32_t> predoff_;
  std::vector<std::int32_t> dist_;
  std::vector<Real> sigma_, delta_;
  std::vector<std::int32_t> order_, predcount_, pred_;
  std::int32_t reached_ = 0;
};

}  // namespace vt
