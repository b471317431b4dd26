#pragma once
// One relation's arcs packed for the cohesion kernels: the out-list and the
// neighbour list (in- or out-neighbours) of every node, each ascending
// without repeats and without the node itself, so an arc test is a binary
// search and a walk over a node's ties touches two flat arrays.
#include <cstdint>
#include <utility>
#include <vector>

namespace vt {

class tmat;
class tnodelist;

struct cohesiongraph {
  std::int32_t n = 0;
  std::vector<std::int32_t> outoff, outs;  // arcs v -> outs[outoff[v] .. outoff[v + 1] - 1]
  std::vector<std::int32_t> nboff, nbs;    // neighbours of v, the same layout

  const std::int32_t* outbegin(std::int32_t v) const { return outs.data() + outoff[static_cast<std::size_t>(v)]; }
  const std::int32_t* outend(std::int32_t v) const { return outs.data() + outoff[static_cast<std::size_t>(v) + 1]; }
  const std::int32_t* nbbegin(std::int32_t v) const { return nbs.data() + nboff[static_cast<std::size_t>(v)]; }
  const std::int32_t* nbend(std::int32_t v) const { return nbs.data() + nboff[static_cast<std::size_t>(v) + 1]; }
  std::int32_t neighbourcount(std::int32_t v) const {
    return nboff[static_cast<std::size_t>(v) + 1] - nboff[static_cast<std::size_t>(v)];
  }
  bool arc(std::int32_t a, std::int32_t b) const;  // a -> b
  bool tied(std::int32_t a, std::int32_t b) const { return arc(a, b) || arc(b, a); }
  std::int64_t arccount() const { return static_cast<std::int64_t>(outs.size()); }
};

// Nodes 1..n; arcs with an end outside them, and self-loops, are left out.
cohesiongraph cohesiongraphof(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs);
// The lists of rows 1..min(nr, nc) of a node list.
cohesiongraph cohesiongraphof(const tnodelist& g);

// The ties of a valued relation off the diagonal, with their values: each
// node's out-list ascending by head and in-list ascending by tail, so a
// cell is found by binary search and both directions walk flat arrays.
struct valuedties {
  std::int32_t n = 0;
  std::vector<std::int32_t> outoff, outs, inoff, ins;
  std::vector<double> outvalues, invalues;
  // x(a, b) when a -> b is a tie, else absent.
  double value(std::int32_t a, std::int32_t b, double absent) const;
};
// The cells (i, j), i <> j, of the leading n x n part of x for which tie(x)
// holds.
valuedties valuedtiesof(const tmat& x, bool (*tie)(double));

// Component number of every node (entry 0 unused), numbered 1, 2, ... in
// the order of each component's lowest-numbered node; count gets their
// number. Weak: ties in either direction join. Strong: two nodes share a
// component when each reaches the other. O(n + m), no recursion.
std::vector<std::int32_t> weakcomponents(const cohesiongraph& g, std::int32_t& count);
std::vector<std::int32_t> strongcomponents(const cohesiongraph& g, std::int32_t& count);

}  // namespace vt
