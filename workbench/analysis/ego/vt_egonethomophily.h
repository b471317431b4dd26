#pragma once
// Egonet homophily (Network > Ego Networks > Egonet Homophily): for every
// ego and level, the 2 x 2 table of tie by same attribute value over the
// other nodes and seven measures of it.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat3;

struct egonethomophilysettings {
  std::string inputfn, attrfn, outputfn;
  std::int32_t dimension = 0;   // 0 column, 1 row
  std::int32_t value = 1;       // 1-based column (or row) of the attribute dataset
  std::string attrdescription;  // the log's attribute line
  std::int32_t egotype = 1;     // egonettype of egoattribute.h
  std::string egotypecaption;
};

extern const char* const egonettypeitems[4];

// Level k of m, already through the direction step: row i := the seven
// measures of ego i (cells of out's level k). A tie or attribute of 1E37 or
// more leaves the other out of the table.
void egonethomophilylevel(const tsmat3& m, std::int32_t k, const std::vector<double>& attr, tsmat3& out);

// The run on the settings; no window but its message boxes.
void runegonethomophily(const egonethomophilysettings& s);

}  // namespace vt
