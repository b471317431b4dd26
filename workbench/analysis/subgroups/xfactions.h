#pragma once
// Network > Subgroups > Factions: the actors of a one-mode network split
// into k groups with the ties inside groups, by tabu search from random
// starts under the Hamming, Phi or Modularity measure; the partition, the
// faction-by-actor sets and the grouped matrix with its density table.
#include <cstdint>
#include <string>

namespace vt {

struct factionssettings {
  std::string inputfn;
  std::int32_t k = 2;
  std::int32_t maxiterations = 20;
  std::int32_t seed = 1;
  std::int32_t randomstarts = 3;
  std::int32_t penalty = 15;
  std::string outputfn = "FactionsPart";
  std::string setsfn = "FactionsSets";
  std::int32_t measure = 0;  // 0 Hamming, 1 Phi, 2 Modularity; -1 a text that names none
  std::string measuretext = "Hamming";
};
factionssettings& factionsoptions();

// One run without a window; false when it stopped (the reason shown, the
// log closed unseen).
bool factionspass(const factionssettings& s);

}  // namespace vt
