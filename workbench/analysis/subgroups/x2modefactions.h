#pragma once
// Network > 2-Mode networks > 2-Mode Factions: the rows and the columns of
// a two-mode matrix each split into two factions with high cells inside a
// faction and low ones between, by the evolutionary partition search from
// a start by marginal totals; two partitions and the blocked matrix.
#include <string>

namespace vt {

struct twomodefactionssettings {
  std::string inputfn;
  std::string rowfn = "rowfactionspart";
  std::string colfn = "colfactionspart";
  int population = 250;
  int generations = 250;
};
twomodefactionssettings& twomodefactionsoptions();

// Log, load, search, save, print; false when a step failed.
bool twomodefactionspass(const twomodefactionssettings& s);

}  // namespace vt
