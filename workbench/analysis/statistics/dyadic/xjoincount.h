#pragma once
// Mixed Dyadic/Nodal > Categorical attributes > Join-Count: the ties of an
// undirected network counted by the categories of a two-valued actor
// attribute at their ends (1-1, 1-2, 2-2), against their expectations under
// random placement and a permutation test of the attribute over the actors.
// The result is a table in the log; no dataset is written.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run. The seed is redrawn
// at every opening of the dialog.
struct joincountsettings {
  std::string network;
  std::string attribute;
  std::int32_t permutations = 10000;
  bool diagonal = false;  // asked and kept; no count uses the diagonal
  std::int32_t seed = 1;
};
joincountsettings& joincountsettingsnow();

// One pass on the settings: the log shown and lastoutput set to the network
// when it completes (true); a refusal shows its box, the log unseen.
bool joincountpass(const joincountsettings& s);

void runjoincount();

}  // namespace vt
