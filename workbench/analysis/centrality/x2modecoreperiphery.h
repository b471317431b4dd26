#pragma once
// Network > 2-Mode networks > Categorical Core/Periphery: the rows and the
// columns of a two-mode matrix each split into a core and a periphery by
// the evolutionary partition search from a start by marginal totals
// (kernels/groups/utwomodecp.h); two partitions, the blocked matrix and
// the 2 x 2 density table.
#include <cstdint>
#include <string>

#include "core/firstgen/uvector.h"

namespace vt {

struct twomodecpsettings {
  std::string inputfn;
  std::string rowfn = "rowCPpart";
  std::string colfn = "colCPpart";
  int population = 250;
  int generations = 250;
  bool diagvalid = false;
};
twomodecpsettings& twomodecpoptions();

// One partition of a two-mode search saved as a one-column dataset: the
// genes from+1 .. from+count labelled by labels. Both two-mode searches
// (this one and 2-Mode Factions) save their row and column partitions so.
bool twomodesavepartition(const std::string& name, const sivector& genes, std::int32_t from, std::int32_t count,
                          const lvector& labels, const std::string& title, const std::string& column);
// Log, load, search, save, print; false when the run stopped early.
bool twomodecppass(const twomodecpsettings& s);

}  // namespace vt
