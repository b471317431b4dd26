#pragma once
// Network > Roles & Positions > Structural > Concor > Standard: CONCOR
// splits the actors into a binary hierarchy of structurally equivalent
// blocks, down to a chosen depth, and reports the partition diagram and the
// fit of the block image per relation.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

struct concorsettings {
  std::string inputfn;
  bool corrinput = false;
  bool transpose = true;
  std::int32_t diagonal = 1;
  smallint depth = 3;
  float convergence = 0.2f;
  smallint maxiterations = 25;
  bool interactive = false;
  std::string partfn = "ConcorCCPart";
  std::string permfn = "ConcorCCPerm";
  std::string corrfn = "Concor1stCorr";
};
concorsettings& concoroptions();

// The dialog and its runs until Cancel, a conversion failure or a run that
// succeeds; returns the input name of the last run shown.
std::string runconcor();

// The prompt of the interactive splits.
std::string concorsplitprompt(const std::string& name1, std::int32_t size1, const std::string& name2,
                              std::int32_t size2);

}  // namespace vt
