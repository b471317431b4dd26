#pragma once
// Network > Roles & Positions > Structural > Profile: how structurally
// equivalent every pair of actors is, by comparing their tie profiles
// across all relations; the equivalence matrix is saved and clustered.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct profilesettings {
  std::string inputfn;
  std::int32_t measure = 1;   // 1 Euclidean distance .. 6 sum of cross-products
  std::int32_t diagonal = 1;  // treatment code 1..7
  bool transpose = true;
  bool geodesics = false;
  std::string outputfn = "SE";
  std::string partfn = "SEPart";
  std::string diagramtype = "Dendrogram";
};
profilesettings& profileoptions();

// The measure a typed text names (case ignored), 0 when none; its log name.
std::int32_t profilemeasurecode(const std::string& text);
std::string profilemeasurereport(std::int32_t code);
// The diagonal code of the list's item (0-based): without the transpose the
// single and double counts are one treatment (2, 3 -> 6; 4, 5 -> 7).
std::int32_t profilediagonalcode(std::int32_t item, bool transpose);
// The list item showing a kept code (6 and 7 show their base items).
std::int32_t profilediagonalitem(std::int32_t code);
// The list's items: the names of treatments 1 to 5.
std::vector<std::string> profilediagonalitems();

// The dialog and its passes until Cancel or a pass that succeeds.
void runprofile();

}  // namespace vt
