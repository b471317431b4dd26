#pragma once
// Network > Subgroups > Markov Clustering: the Markov cluster algorithm on
// a square valued network; the partition of cluster numbers and the final
// matrix are saved.
#include <string>

namespace vt {

struct markovsettings {
  std::string inputfn, outputfn;
  std::string gamma = "2", loopgain = "1", maxresidual = "0.001", pruning = "0.001", maxit = "25";
  bool lumpsingletons = true;
  bool sparse = false;
};

// One run; false when it stopped on a failure (shown).
bool runmarkovclustering(const markovsettings& s);

}  // namespace vt
