#pragma once
// Network > Subgroups > Girvan-Newman: the divisive clustering run on a
// network (symmetrised by union when it is not symmetric), its nested
// partitions saved with the most clusters first and printed as a text
// dendrogram.
#include <string>

namespace vt {

struct girvannewmansettings {
  std::string inputfn;
  std::string outputfn;
  std::string maxclus = "10";  // as typed; 5 when it is not an integer
};

// Log, load, divide, save; no window. True when the partitions were saved.
bool rungirvannewman(const girvannewmansettings& s);

}  // namespace vt
