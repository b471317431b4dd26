#pragma once
// Network > Cohesion > Transitivity (the older procedure): for every relation
// of a square network, the ordered triples of distinct nodes and how many
// are transitive under one of five definitions.
#include <cstdint>
#include <string>

namespace vt {

class smatrix;

// The dialog's last answers, kept for the program run. type: 1 ADJACENCY,
// 2 STRONG, 3 WEAK, 4 EUCLIDEAN, 5 STOCHASTIC, 0 UNKNOWN.
struct oldtransitivitysettings {
  std::string inputfn;
  std::string outputfn = "Transitivity";
  std::int32_t type = 1;
  float minstrong = 1E38f;
  float minweak = 0.000001f;
};
oldtransitivitysettings& oldtransitivitysettingsofrun();

// The type name of a code, and the code of a text by prefix ("a", "str",
// "w", "e", "sto" or "p", any letter case; 0 otherwise).
std::string transitivitytypename(std::int32_t type);
std::int32_t transitivitytypeof(const std::string& text);

// The counts of one relation over the ordered triples (i, j, k) of distinct
// nodes whose three cells x(i, j), x(j, k), x(i, k) are present (below
// 1E37): T those triples, P the premises, R the transitive ones, L2 and L3
// the triangles with at least two and with three legs (for every type but
// ADJACENCY, L2 = P and L3 = R).
struct oldtransitivitycounts {
  std::int64_t t = 0, p = 0, r = 0, l2 = 0, l3 = 0;
};
oldtransitivitycounts countoldtransitivity(const smatrix& x, const oldtransitivitysettings& s);

// Shows the dialog once and runs (Cancel: no log).
void runtransitivity();
// The run on the settings; no window. True when the result was saved.
bool transitivityrun(const oldtransitivitysettings& s);

}  // namespace vt
