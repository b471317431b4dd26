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

// False, with the first parameter text that is not a number in bad, when
// one is not: a word read as 0 would run another algorithm without a word.
bool markovnumbersvalid(const markovsettings& s, std::string& bad);

// One run; false when it stopped on a failure (shown). A parameter that is
// not a number is refused with "Not a valid number: " and the text.
bool runmarkovclustering(const markovsettings& s);

}  // namespace vt
