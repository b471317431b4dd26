#pragma once
// The volume of walks (handler Walks1Click, no menu item): for every ordered
// pair the walks of each length from 2 up to a maximum, the settling of the
// row marginals, and the total walks per relation.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct walkssettings {
  std::string outputfn = "NumWalks";
  smallint maxlen = 5;
  float stopcrit = 1E38f;  // 1E37 and above: none
};
walkssettings& walkssettingsofrun();

// name: the input offered, then the input accepted. Back to the dialog after
// an input error, a failed read or write, or a stop; a maximum length that
// is not a number ends the command. Returns the output name after a run.
std::string runwalks(std::string& name);
// One run; no window. Walks are counted in doubles. A criterion met in one
// relation lowers the setting (the dialog offers it next time) but not the
// limit of the later relations of this run. True when the output was saved.
bool walksrun(const std::string& input, walkssettings& s);

}  // namespace vt
