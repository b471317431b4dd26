#pragma once
// Network > Regions > Components ... > Binary graphs: the weak or strong
// components of every matrix of a dataset (ties are the positive cells),
// the sizes of the components in the log, and a node-by-matrix partition of
// component numbers saved as a dataset.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct componentssettings {
  std::string inputfn, partfn;
  bool strong = false;  // the "For directed data:" choice
};

// Log, load, compute, save; no window. True when the partition was saved.
bool runcomponents(const componentssettings& s);

}  // namespace vt
