#pragma once
// Network > Centrality and Power > Freeman Betweenness > Hierarchical
// Reduction: nodes of zero betweenness are removed pass after pass, with
// betweenness recomputed each time, until a pass removes nobody; the passes
// give nested sets of ever more central nodes and a partition by the pass in
// which each node falls away.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class matrix;

// The dialog's last answers, kept for the program run.
struct hierarchicalreductionsettings {
  std::string inputfn;
  std::string setsfn = "hierbet";
  std::string partfn = "hierbetpart";
};
hierarchicalreductionsettings& hierarchicalreductionoptions();

// passes[r - 1][c - 1] := node c is present at the start of pass r; a pass
// removes every node whose betweenness (over the symmetrised ties of x,
// cells above 0 and below 1E37) is below 0.0003. The last pass is the first
// that removes nobody or leaves nobody. Cost per pass O(n (n + ties)).
std::vector<std::vector<bool>> betweennessreduction(const matrix& x);

// The run on the settings: log, load, passes, save, show the log.
// lastoutput := the nested sets when they were saved.
void hierarchicalreductionrun(const hierarchicalreductionsettings& s);

// The dialog (xhierarchicalreductionform.h), then the run; Cancel ends the command.
void runhierarchicalreduction();

}  // namespace vt
