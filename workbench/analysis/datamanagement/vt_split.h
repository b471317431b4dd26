#pragma once
// Split (run by name, no menu item): one dataset per class of a partition of
// the rows, the columns, both (square data) or the matrices of a dataset,
// the classes numbered by first appearance and the outputs named the prefix
// followed by the class number.
#include <cstdint>
#include <string>

namespace vt {

enum splitdimension : std::int32_t { splitrows = 1, splitcols, splitboth, splitmatrices };

// The dialog's last answers, kept for the program run.
struct splitsettings {
  std::string inputfn;
  std::string prefix = "SPLIT";
  std::string partition;
  std::int32_t dim = splitboth;
};
splitsettings& splitcommandsettings();

// The dimension of a typed text by its first letter (R, C, B, M); 0 else.
std::int32_t splitdimensionof(const std::string& text);

// One run on the settings; true when every output was saved.
bool splitdataset(const splitsettings& s);
// The dialog once and the run once; the input (empty after Cancel).
std::string runsplit(const std::string& name);

}  // namespace vt
