#pragma once
// Bi-connected components (blocks) and cut-points of an undirected graph by
// the depth-first search of Hopcroft and Tarjan: low(v) is the smallest
// depth-first number reachable from v's subtree by one back edge; when a
// child v of u finishes with low(v) >= number(u), the nodes still pending
// from v's subtree, and u, form a block (u stays pending for its other
// blocks). Roots are taken in node order, neighbours in list order, so
// blocks come out in the order in which they close. An isolated node lies in
// no block; a cut-point is a node of more than one block.
//
// The search keeps its path on an explicit stack, so a chain of 100,000
// nodes needs no deep recursion. O(n + m).
#include <cstdint>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

// The graph packed (nodes 1..g.n), every edge listed at both ends; a
// self-loop is passed over. Each block's members are returned in node order.
std::vector<std::vector<std::int32_t>> biconnectedblocks(const packedarcs& g);

}  // namespace vt
