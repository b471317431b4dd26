#pragma once
// CATIJ (a published handler without a menu item): cohesive groups from the
// lengths of the optimal paths between actors; the rows of the path-length
// matrix are correlated, factored and rotated, and each factor's strong
// loaders in either direction form a group.
#include <cstdint>
#include <string>

namespace vt {

struct catijsettings {
  std::string inputfn;
  std::int32_t type = 1;  // 1 adjacency, 2 strengths, 3 costs/ranks, 4 probabilities, 0 unknown
  float cutoff = 0.6f;
  std::string catijfn = "Catij";
  std::string loadingsfn = "CatLoad";
};
catijsettings& catijoptions();

// 1 "a|n", 2 "s|ca", 3 "c|d|r", 4 "p" as prefixes in any letter case, tried
// in that order; 0 otherwise.
std::int32_t catijtypeof(const std::string& text);

bool catijpass(const catijsettings& s);
void runcatij(std::string& name);

}  // namespace vt
