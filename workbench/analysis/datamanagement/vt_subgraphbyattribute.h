#pragma once
// Data > Filter/Extract > Subgraph via attribute vector: the nodes whose
// value in a column of an attribute dataset passes a comparison with a
// cut-off, and the subgraph they induce in every matrix of the network.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class tmat;

extern const char* const subgraphops[5];  // ">", ">=", "=", "<=", "<"

struct subgraphsettings {
  std::string netfn, attribfn, outputfn;
  std::int32_t column = 1;  // 1-based column of the attribute dataset
  std::string columntext;   // as shown, for the log
  std::int32_t op = 0;      // index into subgraphops
  std::string cutofftext = "0";
  bool bylabels = true;  // else by position in file
};

// v op c with c rounded to single precision, so a stored single 0.1 equals
// a typed 0.1.
bool subgraphpasses(std::int32_t op, extended v, extended cutoff);

// The kept network nodes in attribute-row order: for attribute row i, the
// network row of the same stored label (bylabels) or node i; rows without
// a node are passed over, a node named twice is kept twice.
std::vector<std::int32_t> subgraphnodes(const tmat& net, const tmat& attrib, std::int32_t column, std::int32_t op,
                                        extended cutoff, bool bylabels);

// Log, load, select, save, print; false when nothing was saved.
bool extractsubgraph(const subgraphsettings& s);

}  // namespace vt
