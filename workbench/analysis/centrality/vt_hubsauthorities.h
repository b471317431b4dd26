#pragma once
// Network > Centrality and Power > Hubs & Authorities: hub scores are the
// left and authority scores the right singular vectors of the adjacency
// matrix, one dimension per singular value in decreasing order, unit
// length, each pair mostly positive ("Authoritative sources in a
// hyperlinked environment", Journal of the ACM 46, 1999). Missing cells
// count as 0, with a warning.
#include <cstdint>
#include <string>

namespace vt {

struct hubsauthoritiessettings {
  std::string inputfn;
  std::string outputfn;
  std::string dimensions = "1";
};

// Log, load, compute, save, show the log. True when the result was saved.
bool runhubsauthorities(const hubsauthoritiessettings& s);

}  // namespace vt
