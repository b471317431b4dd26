#pragma once
// Network > Regions > Bi-Component: the blocks (bi-connected components) and
// cut-points of the first matrix of a square dataset, taken as undirected.
#include <string>

namespace vt {

struct blockssettings {
  std::string inputfn;
  std::string blocksfn = "BiComponents";
  std::string cutpointfn = "Cutpoints";
};
blockssettings& blocksoptions();

// Dialog, then one attempt.
void runblocks();

}  // namespace vt
