#pragma once
// Network > Subgroups > K-Plex: every maximal set of N nodes in which each
// member has ties to at least N - K others (ties in either direction).
#include <cstdint>
#include <string>

namespace vt {

struct kplexsettings {
  std::string groupfn = "KPlexSet";
  std::string cofn = "KPlexOvr";
  std::string partfn = "KPlexPrt";
  bool analyse = true;
  std::int32_t k = 2;
  std::int32_t minsize = 3;
  std::string diagramtype = "Dendrogram";
};
kplexsettings& kplexoptions();

// Dialog and one run; name is the input shown first and holds the input
// entered. A failed run ends the command.
void runkplex(std::string& name);

}  // namespace vt
