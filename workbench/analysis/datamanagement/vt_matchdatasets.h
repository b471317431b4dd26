#pragma once
// Data > Match Net and Attrib datasets and Data > Match Multiple Datasets:
// datasets rewritten so that they agree on their nodes (rows or columns),
// chosen and ordered by label.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

// ---- network and attribute ----------------------------------------------------

extern const char* const matchdimensions[3];  // "Columns", "Rows", "Both"

struct matchnetsettings {
  std::string netinfn, attinfn, netoutfn, attoutfn;
  bool casesensitive = true;
  std::int32_t dim = 2;  // 0 columns, 1 rows, 2 both
};

// The network labels (columns for dim 0, else rows) that are also stored
// row labels of the attribute dataset, sorted, each once under the case
// rule; then their positions in the network and in the attribute rows, by
// exact comparison (an entry not found on a side is skipped there).
void matchnetpositions(const tmat& net, const tmat& att, std::int32_t dim, bool casesensitive,
                       std::vector<std::int32_t>& netpos, std::vector<std::int32_t>& attpos);

// Log, match, save both outputs; false when nothing was saved.
bool runintersection(const matchnetsettings& s);

// ---- several datasets -----------------------------------------------------------

extern const char* const matchmethods[3];
extern const char* const matchsorts[3];

struct matchmultisettings {
  std::string primaryfn;
  std::vector<std::string> secondaryfns;
  std::string secondarytext;  // the list as typed, for the log
  std::int32_t method = 0;    // 0 primary, 1 intersection, 2 union
  bool casesensitive = true;
  bool rows = true;             // else columns
  std::int32_t sortmethod = 0;  // 0 primary, 1 lexicographic, 2 numerical
  bool keeponemode = true;      // "Keep rows && cols identical"
  std::string suffix = "-Matched";
};

// The label list of the method from the datasets' labels (primary first),
// sorted as asked. Comparisons follow casesensitive; the intersection's
// lookup is exact.
std::vector<std::string> matchlabellist(const std::vector<std::vector<std::string>>& labels, std::int32_t method,
                                        bool casesensitive, std::int32_t sortmethod);

// Log, build the list, rewrite every dataset that loads; false when the
// primary could not be read.
bool runsingledimension(const matchmultisettings& s);

}  // namespace vt
