#pragma once
// Fragmentation: how far a network falls apart into pieces that cannot reach
// one another, and how much that changes when one node is taken out.
// "Identifying sets of key players in a social network", Computational and
// Mathematical Organization Theory 12, 2006.
//
// Two families: the node-list kernels count ordered pairs (i, j) over the
// breadth-first distances of a tnodelist; the adjacency-list kernels take a
// tadjlist (an arc i -> j for every listed alter) and a set R of nodes
// treated as absent. Missing results are 1E38 (missingvalue). Nothing is
// printed; callers log and save.
#include <cstdint>
#include <vector>

namespace vt {

class tadjlist;
class tnodelist;
class tsmat;

struct fragmentationvalues {
  double dwfrag = 0;  // 1 - (sum of 1/d over ordered pairs) / P
  double frag = 0;    // (unreachable ordered pairs) / P
};

// Over the n(n - 1) ordered pairs of g (distances by getdistfrom, n = not
// reached): Frag = unreachable / P, DwFrag = 1 - sum(1/d) / P. Both 1E38
// when n < 2. O(n (n + m)).
fragmentationvalues networkfragmentation(const tnodelist& g);
// The same with node v (1..n) left out as a source and as a target, so
// P = (n - 1)(n - 2); v outside 1..n leaves nothing out. The caller isolates
// v in g first when v's own pairs are to be counted as unreachable (v = 0).
// 1E38 when P is 0.
fragmentationvalues networkfragmentationwithout(const tnodelist& g, std::int32_t v);

struct componentresult {
  std::int32_t k = 0;  // components among the nodes outside R
  double f = 0;        // 1 - sum s(s - 1) / (n(n - 1)); 1E38 when n < 2
};

// Components grown from each not-yet-visited node in order along out-arcs
// (on directed data a component is what its start node first reaches). n
// counts the removed nodes too, so their pairs count as unreachable.
// removed holds node numbers; those outside 1..n are ignored. O(n (n + m)).
componentresult componentfragmentation(const tadjlist& a, const std::vector<std::int32_t>& removed);
// 1 - (sum over ordered pairs k != m outside R, m reached from k through
// nodes outside R, of 1/d(k, m)) / J, J the number of such ordered pairs;
// 0 when J < 1. O(n (n + m)).
double dwfragmentation(const tadjlist& a, const std::vector<std::int32_t>& removed);

// x square (n x n, an arc where x(i, j) > 0); y sized n x 3 by the caller.
// y(v, 1) = components without v, y(v, 2) = F without v, y(v, 3) =
// (F_v - F) / F, 1E38 when F is not positive or missing. Returns the whole
// network's F (1E38 when n < 2, y(v, 3) then missing). O(n^2 (n + m)).
double nodefragmentation(const tsmat& x, tsmat& y);
// y sized n x 2: y(v, 1) = DWF without v, y(v, 2) = ((1 - D) - (1 - D_v)) /
// (1 - D), the relative loss of compactness, 1E38 when 1 - D is 0. Returns
// the whole network's D. O(n^2 (n + m)).
double nodedwfragmentation(const tsmat& x, tsmat& y);

}  // namespace vt
