#pragma once
// Data > Attribute to matrix: a node-by-node matrix comparing or combining
// the values of one attribute (a column or a row of an attribute dataset).
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;

extern const char* const attributemethodnames[9];

// The dialog's last answers, kept for the program run.
struct attributesettings {
  std::string inputfn;
  std::string outputfn = "Attribute";
  std::int32_t dim = 0;  // 0 column, 1 row
  std::int32_t which = 1;
  std::string whichlabel;
  std::int32_t method = 1;  // 1..9, attributemethodnames
};
attributesettings& attributecommandsettings();

// The n x n matrix of method (1..9) over the attribute values v; a missing
// value (1E37 or more) makes its node's row and column missing.
void attributematrix(const std::vector<double>& v, std::int32_t method, tsmat& out);

// One run on the settings; true when the output was saved, which
// then becomes lastoutput.
bool attributedataset(const attributesettings& s);
// Dialog and run.
void runattributetomatrix();

}  // namespace vt
