#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Relational CrossTabs: for
// every pair of a list of square datasets of one size, the table of the
// dyads' values in X against Y, printed and saved, and its five statistics
// tested against node permutations of Y (tqaptab, kernels/qap/utqaptab.h).
#include <string>
#include <vector>

namespace vt {

// The form's answers as typed.
struct relationalxtabsettings {
  std::vector<std::string> datasets;  // one a line, blank lines dropped by the run
  std::string numperm = "2000";       // not an integer: 0
  std::string seed = "32767";         // not an integer: 0
  bool missing = false;               // a missing value is a category of its own
  std::string suffix = "-RCT";        // the saved table: X + "_" + Y + suffix
};

// Log, checks, the pairs (t, s) for t = 2..k, s = 1..t - 1 with dataset t
// as X and s as Y (permuted); no window. False when a check refused the
// list, a load failed or a run was stopped (nothing more is saved then).
bool runrelationalxtab(const relationalxtabsettings& s);

}  // namespace vt
