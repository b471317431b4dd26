#pragma once
// Network > Extras > Prospects & Levers: per level of an influence network,
// the influence every node exerts and receives, split by a categorical
// friendliness attribute (kernels/centrality/uprospects.h).
#include <cstdint>
#include <string>

namespace vt {

extern const char* const prospectdimensions[2];  // "Column", "Row"
extern const char* const prospectdirections[2];  // the "Direction of Influence:" items
extern const char* const prospectmodels[3];      // the "Model:" items

struct prospectsleverssettings {
  std::string netfn;
  std::string attrfn;
  std::int32_t dimension = 0;  // 0 a column of the attribute dataset, 1 a row
  std::int32_t value = 0;      // its position (0-based)
  std::string valuetext;
  std::string outputfn;
  std::int32_t direction = 1;  // 0 from row to column, 1 from column to row
  std::int32_t model = 0;
};

// The network's name without extension + "-P&L".
std::string prospectsoutputname(const std::string& netfn);

enum class prospectsoutcome { saved, failed, refused };

// Log, load, compute, save, show the log. A network or attribute that does
// not load or fit stops with a message (failed); no friendliness chosen is
// refused, so the form can stay open.
prospectsoutcome runprospectslevers(const prospectsleverssettings& s);

}  // namespace vt
