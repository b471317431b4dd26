#pragma once
// Network > Extras > Halvard's multiple eigenvector: the principal
// eigenvector of each of several square datasets, stacked into one long
// dataset (one row per node of every dataset: its dataset number and its
// score). No log; a message names the saved dataset.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmatds;

// Line k of the list (counted from 1 over all lines) is dataset number k.
struct halvardsettings {
  std::vector<std::string> inputs;
  std::string outputfn = "Halvard";
};

// R = the rows of the listed datasets whose header exists and that are
// square; result sized R x 2 ("Dataset", "Eigenvector").
std::int32_t countstackedrows(const halvardsettings& s, tsmatds& result);
// Every listed square dataset, its missing cells 0, max-symmetrized (the
// diagonal kept), its eigenvector of the largest eigenvalue appended (unit
// length, mostly positive: core/vectors/eigensign.h), rows labelled bare
// name + "-" + row label, then saved. A dataset whose header exists but
// that does not load is skipped and its line named in the closing message,
// as is a dataset with missing cells and their count. Progress: one step
// per dataset.
// True when the result was saved.
bool runhalvard(const halvardsettings& s);

}  // namespace vt
