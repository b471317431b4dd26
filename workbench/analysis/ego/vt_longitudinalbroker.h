#pragma once
// Two commands on a stack of two networks (level 1 at T1, level 2 at T2):
// Network > Ego Networks > Honest Broker > Longitudinal, how each node's
// honest-broker position changes, and Network > Ego Networks > Longitudinal
// > Brokerage elasticity, how many holes an ego network gains or loses by
// the alters the ego added or dropped. A missing cell is no tie.
#include <cstdint>
#include <string>

namespace vt {

class tsmat3;
class tsmat;

struct honestbrokerlongsettings {
  std::string inputfn, simplefn, detailedfn;
  bool egotrust = true;  // ego must send ties back to count an alter (sizes only)
};

// simple := n x 12 (T1Size .. DiffPct, ratios missing when not computed),
// detailed := n x 12 (OppsKept .. PctNever, percentages 0 when their
// opportunity count is 0); row labels of z. False when the monitor stopped.
bool honestbrokerlongtables(const tsmat3& z, bool egotrust, tsmat& simple, tsmat& detailed);
void runhonestbrokerlong(const honestbrokerlongsettings& s);

struct brokerageelasticitysettings {
  std::string inputfn, addfn, dropfn, nodefn;
  std::int32_t egodef = 0;     // "Define egonet by" item (= tie code)
  std::int32_t alteritem = 1;  // "New to old ties" item: 0 reciprocated, 1 any
};

// The dyadic ADD and DROP matrices (missing where not defined), the node
// table (HolesAdded .. T2_Hpct) and the tie changes (+1 added, -1 dropped,
// saved as integers) of the stack z, labelled from z. False when the
// monitor stopped.
bool brokerageelasticitytables(const tsmat3& z, std::int32_t egodef, std::int32_t alteritem, tsmat& add, tsmat& drop,
                               tsmat& nodes, tsmat& changes);
void runbrokerageelasticity(const brokerageelasticitysettings& s);

}  // namespace vt
