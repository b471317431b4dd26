#pragma once
// Egonet homophily (Network > Ego Networks > Egonet Homophily): for every
// ego and level, the 2 x 2 table of tie by same attribute value over the
// other nodes and seven measures of it.
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/analysis/ego/egoattribute.h"

namespace vt {

class tsmat3;

// Level k of m, already through the direction step: row i := the seven
// measures of ego i (cells of out's level k). A tie or attribute of 1E37 or
// more leaves the other out of the table.
void egonethomophilylevel(const tsmat3& m, std::int32_t k, const std::vector<double>& attr, tsmat3& out);

// The run on the settings; no window but its message boxes.
void runegonethomophily(const egoattributesettings& s);

}  // namespace vt
