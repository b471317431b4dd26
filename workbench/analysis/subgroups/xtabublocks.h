#pragma once
// The three blockmodels fitted by tabu search from a seeded start and
// random restarts: regular (Network > Roles & Positions > Maximal Regular >
// Optimization), automorphic (Exact > Optimization) and trophic levels
// (Ecological > Trophic Level > Simple Regular Blockmodel). They share the
// dialog, the log's head and tail, the block listing and the outputs.
#include <cstdint>
#include <string>

namespace vt {

struct tabublocksettings {
  std::string inputfn;
  std::int32_t k = 2;
  bool diagonal = false;
  bool convert = false;  // automorphic: geodesic distances as input
  std::int32_t maxiterations = 30;
  std::int32_t penalty = 25;
  std::int32_t randomstarts = 30;
  std::int32_t seed = 1;
  float cutoff = 0.01f;  // read and kept, used by nothing
  std::string outputfn = "RBMPart";
  std::string setsfn = "RBMSets";
};
tabublocksettings& regularblockoptions();
tabublocksettings& automorphicblockoptions();
tabublocksettings& trophicblockoptions();

// One run without a window; false when it stopped (the reason shown, the
// log closed unseen).
bool regularblockpass(const tabublocksettings& s);
bool automorphicblockpass(const tabublocksettings& s);
bool trophicblockpass(const tabublocksettings& s);

// The dialogs and their runs until Cancel or a run that succeeds.
void runrbm();
void runabm();
void runtrophicrbm();

}  // namespace vt
