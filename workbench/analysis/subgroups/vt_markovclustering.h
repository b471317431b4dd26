#pragma once
// Network > Subgroups > Markov Clustering: the Markov cluster algorithm on
// a square valued network; the partition of cluster numbers and the final
// matrix are saved.
#include <cfloat>
#include <cstdint>
#include <string>

namespace vt {

// The meaningful range of each parameter, which the form's boxes and the
// run routine both hold them to: an inflation that does not raise the
// entries (gamma 1 or less) or a cap of no iteration reads the partition
// off a matrix that was never clustered.
struct markovrange {
  const char* caption;
  double lo, hi;
  bool loopen;  // lo itself is out of range
};
inline constexpr markovrange markovgamma{"Gamma Inflation Factor:", 1, DBL_MAX, true};
inline constexpr markovrange markovloopgain{"Diagonal Value:", -DBL_MAX, DBL_MAX, false};
inline constexpr markovrange markovresidual{"Maximum Residual:", 0, DBL_MAX, true};
inline constexpr markovrange markovpruning{"Pruning Threshhold:", 0, 1, false};
inline constexpr std::int32_t markovmaxitlo = 1;

struct markovsettings {
  std::string inputfn, outputfn;
  std::string gamma = "2", loopgain = "1", maxresidual = "0.001", pruning = "0.001", maxit = "25";
  bool lumpsingletons = true;
  bool sparse = false;
};

// False, with the refusal of the first parameter that is no number or lies
// outside its range in bad (naming its box, the range and the text), when
// one does: a word read as 0 would run another algorithm without a word.
bool markovnumbersvalid(const markovsettings& s, std::string& bad);

// One run; false when it stopped on a failure (shown). A parameter that is
// no number in its range is refused as markovnumbersvalid words it.
bool runmarkovclustering(const markovsettings& s);

}  // namespace vt
