#pragma once
// The bridging extent of every arc of a graph: with the arc i -> j taken
// out, the length of the shortest remaining path from i to j (a tie is a
// k-local bridge when that length is k). One breadth-first search per arc,
// stopping at j; the arc is not copied out of the graph, the search from i
// just does not take it. Sources run in fixed blocks on every core, each
// arc's value set by one search, so the result does not depend on threads.
#include <cstdint>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

// The arcs of g (nodes 1..g.n). ext gets one entry per arc, in the packed
// order: the extent, n when j cannot be
// reached without the arc, 0 for a self-loop (not searched). Every arc
// i -> j is left out of its own search (also a repeated one). Polls the
// running progress monitor after each block of sources: false after a stop,
// with ext incomplete.
bool localbridgeextents(const packedarcs& g, std::vector<std::int32_t>& ext);

}  // namespace vt
