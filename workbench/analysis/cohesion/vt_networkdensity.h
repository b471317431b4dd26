#pragma once
// Network > Cohesion > Density > Density Overall: one line of whole-network
// cohesion per relation of a dataset, printed in the log and saved as a
// dataset of nm rows and three columns.
#include <cstdint>
#include <memory>
#include <string>

#include "kernels/cohesion/udensity.h"

namespace vt {

// The dialog's answers.
struct densitysettings {
  std::string inputfn;
  std::string densityfn;
  bool diagonal = false;  // cells (i, i) count
};

// Log, load, compute, save; no window. True when the result was saved.
bool rundensity(const densitysettings& s);

}  // namespace vt
