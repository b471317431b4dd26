#pragma once
// The circle layout: the available nodes evenly on a circle, slot k of m at
// the angle 360 (k - 1) / m degrees (x = sin, y = cos), either in the order
// of a node attribute's values (as text) or in the order that simulated
// annealing finds to shorten the ties around the circle. The caller redraws.
#include <cstdint>
#include <vector>

#include "drawing/model/utgraph2.h"

namespace vt::drawing {

// The random state of the annealing, kept for the program run so repeated
// runs give different orders: the 32-bit shift register of the move bit,
// the seed of RAN1 and the seed of the subtractive generator (negative:
// the next draw restarts that sequence, so equal states give equal runs).
struct tcirclerandom {
  std::uint32_t shiftregister = 111;
  std::int32_t ran1seed = -1;
  std::int32_t subtractiveseed = -1;
  // A state whose subtractive sequence starts from the clock value.
  static tcirclerandom fromclock(std::int32_t clock);
};

// The slot of each node (p[i], 1-based, p[0] unused) that the annealing of
// the travelling-salesman moves (reversal or transport of a random cyclic
// segment) finds for the ties of the available links; the cost is the
// sum of the circular slot distances min(|k - l|, n - |k - l|). Networks
// of fewer than four nodes keep the identity (no segment can be drawn).
// A trial is costed by the change over the links of the entries it moves,
// O(their degrees) instead of O(m); finalcost takes the running cost.
std::vector<std::int32_t> circleorder(const TGraph& g, tcirclerandom& r, std::int64_t* finalcost = nullptr);
// The cost of p under the rule above.
std::int64_t circlecost(const TGraph& g, const std::vector<std::int32_t>& p);

// The annealing layout: every available node i at slot p[i].
void circlelayout(TGraph& g, tcirclerandom& r);
// The available nodes in the ascending order of attribute a's values as
// text (ties by node number), the first at slot 1.
void circlebyattribute(TGraph& g, std::int32_t a);

}  // namespace vt::drawing
