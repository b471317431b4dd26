#pragma once
// Data > Import text file > VNA: the node data and tie data sections of a
// VNA file as a network dataset (one level per tie-value column) and a node
// attribute dataset (text attributes coded, with their legend in the log).
#include <string>

namespace vt {

struct importvnasettings {
  std::string inputfn;
  bool network = true, attributes = true;
  std::string outputfn = "Network", afn = "NodeAttributes";
  std::string missingcode = "?";
  bool absentmissing = false;  // absent ties are missing, else 0
};

// Node-by-node-by-level cells a network may take.
constexpr long long maxvnacells = 1ll << 26;

// Reads the file, logs "Import VNA file", saves what was asked for.
void importvna(const importvnasettings& s);

}  // namespace vt
