#pragma once
// The search for the group of k nodes with the highest degree group
// centrality, measured as the number of nodes the group reaches: its
// members plus every node a member sends a tie to. "The centrality of groups
// and classes", Journal of Mathematical Sociology 23, 1999.
//
// member(v), v = 1..n, is 1 for a member and 0 otherwise (entry 0 unused).
// The arcs are those of a packedarcs over nodes 1..n (self-loops allowed,
// they change nothing).
#include <cstdint>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt {

// The members and every node tied from a member. O(n + m).
std::int32_t groupreachfitness(const packedarcs& g, const std::vector<char>& member);

// k distinct members drawn by randint(1, n) until k have been made; the
// caller checks 1 <= k <= n (otherwise the draw never ends).
void randomgroup(std::vector<char>& member, std::int32_t n, std::int32_t k);

struct groupclimb {
  std::int32_t fitness = 0;
  std::int32_t passes = 0;
};
// The hill climb over membership swaps: a pass scans j = 2..n and, for each
// j, i = 1..j - 1; when exactly one of the two is a member the swap is kept
// if the fitness grows. Stops after a pass without a kept swap or after
// maxpasses passes. Each node keeps the count of members tied to it, so a
// swap is evaluated in O(deg j + deg i) rather than by rescanning the
// graph; the results are those of a full recount. A pass is O(n^2 + n m).
groupclimb climbgroup(const packedarcs& g, std::vector<char>& member, std::int32_t maxpasses);

}  // namespace vt
