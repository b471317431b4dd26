#pragma once
// Maximal groups of a network: every maximal set of nodes in which every two
// members are joined, where joined(u, v) means cell (u, v) <= threshold (a
// node is joined to itself). With 1 for a tie and anything larger for none
// these are the cliques; with geodesic distances and threshold N the
// n-cliques.
//
// The enumeration is Bron and Kerbosch's version 2 (Comm. ACM 16, 1973,
// algorithm 457): the pivot is the node, excluded or candidate, with the
// fewest disconnections among the candidates; a candidate pivot is itself
// selected first (its "step"), then every candidate not joined to the pivot
// in array order. Groups come out in that order, which the listings show,
// so no other enumeration may stand in for it. The joined test is a bit
// lookup in rows packed once per call.
//
// A group is accepted when it has at least minsize members and, when
// diameterlimit is below 32767, its own subgraph (the members' cells equal
// to 1) has no two members farther apart than diameterlimit; a pair that
// the subgraph does not connect is infinitely far. The recursion is as
// deep as the largest group.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt {

class timat;

// accept(members in node order, number) for every accepted group, numbered
// from 1; count gets the number accepted. When a progress monitor runs it
// is asked after each accepted group whether to stop; stopped tells. The
// matrix is not changed (its diagonal is read as 0). Returns 0.
std::int32_t findmaximalgroups(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                               const timat& m, std::int64_t& count, std::int32_t threshold, std::int32_t diameterlimit,
                               std::int32_t minsize, bool* stopped = nullptr);

}  // namespace vt
