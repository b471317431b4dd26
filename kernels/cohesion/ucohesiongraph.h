#pragma once
// One relation's arcs packed for the cohesion kernels: the out-list and the
// neighbour list (in- or out-neighbours) of every node, each a packedarcs
// ascending without repeats and without the node itself, so an arc test is
// a binary search and a walk over a node's ties touches two flat arrays.
// Cost: O(n + m log m) to build.
#include <cstdint>
#include <utility>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

class tmat;
class tnodelist;

struct cohesiongraph {
  std::int32_t n = 0;
  packedarcs out;  // arcs v -> w
  packedarcs nb;   // neighbours of v, either direction

  const std::int32_t* outbegin(std::int32_t v) const { return out.begin(v); }
  const std::int32_t* outend(std::int32_t v) const { return out.end(v); }
  const std::int32_t* nbbegin(std::int32_t v) const { return nb.begin(v); }
  const std::int32_t* nbend(std::int32_t v) const { return nb.end(v); }
  std::int32_t neighbourcount(std::int32_t v) const { return nb.degree(v); }
  bool arc(std::int32_t a, std::int32_t b) const { return out.has(a, b); }  // a -> b
  bool tied(std::int32_t a, std::int32_t b) const { return arc(a, b) || arc(b, a); }
  std::int64_t arccount() const { return out.arccount(); }
};

// Nodes 1..n; arcs with an end outside them, and self-loops, are left out.
cohesiongraph cohesiongraphof(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs);
// The lists of rows 1..min(nr, nc) of a node list.
cohesiongraph cohesiongraphof(const tnodelist& g);

// The ties of a valued relation off the diagonal, with their values: each
// node's out-list ascending by head and in-list ascending by tail (both
// packedarcs with values), so a cell is found by binary search and both
// directions walk flat arrays.
struct valuedties {
  std::int32_t n = 0;
  packedarcs out, in;
  // x(a, b) when a -> b is a tie, else absent.
  double value(std::int32_t a, std::int32_t b, double absent) const;
};
// The cells (i, j), i <> j, of the leading n x n part of x for which tie(x)
// holds. Cost: O(n^2) cell reads.
valuedties valuedtiesof(const tmat& x, bool (*tie)(double));

// Component number of every node (entry 0 unused), numbered 1, 2, ... in
// the order of each component's lowest-numbered node; count gets their
// number. Weak: ties in either direction join. Strong: two nodes share a
// component when each reaches the other. O(n + m), no recursion.
std::vector<std::int32_t> weakcomponents(const cohesiongraph& g, std::int32_t& count);
std::vector<std::int32_t> strongcomponents(const cohesiongraph& g, std::int32_t& count);

// The k-core number of every node (entry 0 unused) over the ties in either
// direction: the largest k such that the node lies in a subgraph where
// every node has at least k neighbours. An isolate has 0. Bucket peeling by
// degree, O(n + m).
std::vector<std::int32_t> coreness(const cohesiongraph& g);

}  // namespace vt
