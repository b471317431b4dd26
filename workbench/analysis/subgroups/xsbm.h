#pragma once
// Network > Roles & Positions > Structural > Optimization > Binary and
// Valued: k blocks of approximately structurally equivalent actors, from a
// start by profile distances improved by swaps, then tabu searches from
// random starts. Binary counts the cells to change to make each block all
// ties or all non-ties; valued maximises the correlation of the data with
// the block means.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct sbmsettings {
  std::string inputfn;
  std::int32_t k = 2;
  bool diagonal = false;
  std::int32_t maxiterations = 50;
  std::int32_t penalty = 25;
  std::int32_t randomstarts = 5;
  std::int32_t seed = 1;
  std::string outputfn = "SbmPart";
  std::string setsfn = "SbmSets";
};
sbmsettings& sbmboptions();
sbmsettings& sbmvoptions();

bool sbmpass(const sbmsettings& s, bool valued);

}  // namespace vt
