#pragma once
// The honest broker index (Network > Ego Networks > Honest Broker > Honest
// broker index): for each node as broker, the pairs of the nodes that send
// it ties, by how the two are tied to each other: not at all (HBI0, pure
// brokerage), one way (HBI1) or both ways (HBI2), raw and as shares of the
// pairs.
#include <string>

namespace vt {

class tmat;
class tsmat;

struct honestbrokersettings {
  std::string inputfn, outputfn;
  bool egotrust = true;  // ego must send ties back to its alters
};

// out := n x 8 (Size, Pairs, HBI0, HBI1, HBI2, nHBI0, nHBI1, nHBI2), row
// labels of m; a tie j -> i is a cell m(j, i) above 0 and not missing (0.4
// among them), read as stored. The six HBI cells are missing
// below two alters. A step of the progress monitor per node; false when out
// cannot be allocated or the monitor asked to stop (stopped set).
bool honestbrokertable(const tmat& m, bool egotrust, tsmat& out, bool& stopped);

// The run on the settings; no window. What fails is in the log.
void runhonestbrokerindex(const honestbrokersettings& s);

}  // namespace vt
