#pragma once
// Freeman-Granovetter groups (Network > Subgroups > f-Groups): the values of
// a valued network split into absent, weak and strong ties, the strong level
// being the lowest value at which the network stays g-transitive; groups are
// the nodes joined by strong ties.
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

// The dialog's last answers, kept for the program run.
struct fgroupssettings {
  float cutoff = 0;
  std::string outputfn = "FGroup";
  std::string freqfn = "TIES";
};
fgroupssettings& fgroupssettingsofrun();

// The strong level of x: the distinct values above the cut-off (lower
// triangle when symmetric, all off-diagonal cells otherwise), largest first,
// and how many of them, taken from the top, leave x g-transitive.
struct fgroupslevel {
  std::vector<float> values;
  std::int32_t level = 0;  // 0: no strong ties
  float strong = 1E38f;
};
fgroupslevel fgroupsstronglevel(const smatrix& x, bool symmetric, float cutoff);

// One run; no window. True when both outputs were saved.
bool fgroupsrun(const std::string& input, const fgroupssettings& s);
// name: the input offered, then the input accepted (unchanged on Cancel).
void runfgroups(std::string& name);

}  // namespace vt
