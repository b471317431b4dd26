#pragma once
// Egonet density for valued, possibly multi-relational data (Network > Ego
// Networks > Egonet Density): the alters are the nodes whose tie from or to
// ego passes a comparison with a cut-off; ego is not a member, so the
// density is the mean tie value among the alters.
#include <cstdint>
#include <string>

namespace vt {

class tsmat3;

struct egonetdensitysettings {
  std::string inputfn, outputfn;
  bool incoming = true, outgoing = true;
  std::int32_t incomingop = 0, outgoingop = 0;  // GT, GE, EQ, LE, LT
  std::string incomingcut = "0", outgoingcut = "0";
  bool excludediagonals = true;
};

// The alter rule of one run; ops are the comparison codes of core/matrices/utmat.h.
struct egonetdensityrule {
  bool incoming = true, outgoing = true;
  std::int32_t incomingop = 0, outgoingop = 0;
  double incomingcut = 0, outgoingcut = 0;
  bool diagonal = false;  // ego may be its own alter, and diagonal cells count
};

// out := n x 3 x L ("Size", "Avg Deg", "Density"), row and level labels of
// m. A missing cell is no tie and enters no sum. False when out cannot be
// allocated.
bool egonetdensitytable(const tsmat3& m, const egonetdensityrule& rule, tsmat3& out);

// The run on the settings; no window. What fails is in the log.
void runegonetdensity(const egonetdensitysettings& s);

}  // namespace vt
