#pragma once
// Data > Filter/Extract > Ego-network: the subgraph of one or more focal
// nodes and every node tied to any of them, in either direction.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

// The dialog's last answers, kept for the program run.
struct egonetworksettings {
  std::string inputfn;
  std::string outputfn = "Neighborhood";
  std::string focalnodes;
  bool includefocal = true;
};
egonetworksettings& egonetworkcommandsettings();

// The kept nodes: the focal nodes first when included, then for each focal
// node f in turn every j with x(f, j) > 0 or x(j, f) > 0 (j != f unless
// included), each node once. Missing cells are no ties.
std::vector<std::int32_t> egonetnodes(const tmat& x, const std::vector<std::int32_t>& focal, bool includefocal);

// The dialog once; Cancel ends the command. On a saved run the output
// becomes lastoutput.
void runegonetwork();
// One run on the settings; false when nothing was saved.
bool egonetwork(const egonetworksettings& s);

}  // namespace vt
