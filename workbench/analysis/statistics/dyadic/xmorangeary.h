#pragma once
// Mixed Dyadic/Nodal > Continuous attributes > Moran/Geary statistics: the
// network autocorrelation of one or more continuous actor attributes over a
// proximity matrix (Moran's I or Geary's C), tested by permuting the actors
// of the proximity matrix. The pair matrix of the attribute is saved.
#include <cstdint>
#include <string>

namespace vt {

// The methods by their codes; only Geary and Moran are computed.
enum morangearymethod : std::int32_t { unknownmethod = 0, gearymethod = 1, moranmethod = 2, diffmethod, matchmethod };
// "g", "mo", "d", "ma" as prefixes, any letter case; 0 when none.
std::int32_t morangearymethodcode(const std::string& text);
std::string morangearymethodname(std::int32_t code);

// The dialog's last answers, kept for the program run. The seed is redrawn
// at every opening of the dialog.
struct morangearysettings {
  std::string network;
  std::string attribute;  // "<dataset> [COL <list>]"
  std::int32_t method = gearymethod;
  std::int32_t permutations = 1000;
  bool diagonal = false;
  bool centre = true;
  std::int32_t seed = 1;
  std::string output = "AUTOSIM";
};
morangearysettings& morangearysettingsnow();

// One pass: the log shown when it completes (true); a refusal shows its box
// and gives false, the log unseen.
bool morangearypass(const morangearysettings& s);

// The dialog and the pass until a pass completes or the dialog is cancelled.
void runmorangeary();

}  // namespace vt
