#pragma once
// Network > Group Centrality > Optimize: the group of k nodes that reaches
// the most nodes (its members and everyone tied from a member), by a
// randomised multi-start hill climb over membership swaps
// (kernels/centrality/ugroupdegreesearch.h). The older command shape: the
// run asks its parameters in a dialog made and freed on each run; the
// generator is seeded from the clock.
#include <cstdint>
#include <string>

namespace vt {

// Kept between runs.
struct groupdegreeoptimizesettings {
  std::string inputfn;
  std::string outputfn = "BestDegGroup";
  std::int32_t groupsize = 10;
  std::int32_t maxit = 1000;
  std::int32_t maxstarts = 100;
};
groupdegreeoptimizesettings& groupdegreeoptimizeoptions();

// The search on the settings as they are (no dialog): log, load, search,
// save, show the log. True when the result was saved.
bool groupdegreeoptimizepass(const groupdegreeoptimizesettings& s);

}  // namespace vt
