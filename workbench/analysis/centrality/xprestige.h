#pragma once
// Network > Centrality and Power > Prestige: an experimental fit of one
// prestige score per node (kernels/centrality/uprestige.h). The searches
// start from random perturbations seeded from the clock, so two runs differ.
#include <cstdint>
#include <string>

namespace vt {

struct prestigesettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t maxit = 5000;
  std::int32_t method = 1;  // 1 least squares, 2 correlation
};
prestigesettings& prestigeoptions();

// Log, load, fit, save; true when the scores were saved.
bool prestigepass(const prestigesettings& s);

}  // namespace vt
