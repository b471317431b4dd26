#pragma once
// Tools > Testing Hypotheses > Mixed Dyadic/Nodal > Categorical attributes >
// Relational Contingency Table analysis (one attribute, undirected or
// directed model) and Symmetric data, 2 attributes (a row and a column
// attribute, binary or weighted ties): the ties cross-classified by the
// categories at their two ends, the frequencies expected under
// independence and their ratio saved, and the chi-square tested by
// shuffling the categories over the actors (kernels/stats/ucontingency.h).
// Significance (exceedances + 1) / (iterations + 1). Both leave the
// network's name as the last output.
#include <cstdint>
#include <string>

namespace vt {

struct contingencysettings {
  std::string input;
  std::string attribute;     // one attribute; the row attribute of two
  std::string colattribute;  // two attributes only
  std::int32_t permutations = 10000;
  std::int32_t seed = 0;
  std::int32_t model = 0;  // one: 0 Undirected, 1 Directed; two: 0 Binary, 1 Weighted
  std::string observedfn = "lltab";
  std::string expectedfn = "llexp";
  std::string ratiofn = "llrat";
};
contingencysettings& contingencysettingsnow(bool twoattributes);

// One run without a window: true when it completed; false after a refusal
// (its box shown) or a failed load or save, the log unseen, nothing saved.
bool contingencypass(contingencysettings& s, bool twoattributes);

void runrelationalcontingency();
void runrctsymmetric2attrib();

}  // namespace vt
