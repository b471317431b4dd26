#pragma once
// Maximal groups of a network: every maximal set of nodes in which every two
// members are joined, where joined(u, v) means cell (u, v) <= threshold (a
// node is joined to itself). With 1 for a tie and anything larger for none
// these are the cliques; with geodesic distances and threshold N the
// n-cliques.
//
// The enumeration is version 2 of the Bron-Kerbosch algorithm ("Algorithm
// 457: finding all cliques of an undirected graph", Comm. ACM 16, 1973): the
// pivot is the node, excluded or candidate, with the
// fewest disconnections among the candidates; a candidate pivot is itself
// selected first (its "step"), then every candidate not joined to the pivot
// in array order. Groups come out in that order, which the listings show,
// so no other enumeration may stand in for it. The joined test is a bit
// lookup in rows packed once per call.
//
// On a sparse graph the same steps are taken over neighbour lists: a
// node's disconnections are the candidates less its neighbours among them
// (each node knows its position in the current array), and a selected
// node's new sets are its neighbours sorted by position, so the arrays,
// pivots and groups are exactly those of the scan over every cell; a level
// whose array is short against a node's list scans it instead.
//
// A group is accepted when it has at least minsize members and, when
// diameterlimit is below 32767, its own subgraph (the members' cells equal
// to 1) has no two members farther apart than diameterlimit; a pair that
// the subgraph does not connect is infinitely far. The recursion is as
// deep as the largest group.
// Cost: building O(n^2) from a matrix, O(n + arcs) from packed arcs, and
// n^2 / 8 bytes of joined bits when they take at most 16 bytes an arc and
// n is at most 16,384 (binary search in the lists otherwise); each level
// O(sum of its nodes' list lengths) besides the groups.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt {

class timat;
struct packedarcs;

// accept(members in node order, number) for every accepted group, numbered
// from 1; count gets the number accepted. When a progress monitor runs it
// is asked after each accepted group whether to stop; stopped tells. The
// matrix is not changed (its diagonal is read as 0). Returns 0.
std::int32_t findmaximalgroups(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                               const timat& m, std::int64_t& count, std::int32_t threshold, std::int32_t diameterlimit,
                               std::int32_t minsize, bool* stopped = nullptr);

// The cliques of a graph given as arcs (the threshold 1 and no diameter
// limit of the above): joined(u, v) is u == v or an arc u -> v; the lists
// must be ascending without repeats (packedarcs::sortunique) and without
// loops. Same order, numbering, stop and return as above.
std::int32_t findmaximalcliques(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                                const packedarcs& joined, std::int64_t& count, std::int32_t minsize,
                                bool* stopped = nullptr);

}  // namespace vt
