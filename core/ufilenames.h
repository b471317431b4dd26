#pragma once
// Dataset and file names, output devices, keyword matching, dialog-field
// names, temporary names and the user's folders.
#include <string>

#include "core/ucommon.h"

namespace vt {

// The base of every dataset file name: without surrounding quotes and extension, folder kept.
std::string stripext(const std::string& name);
std::string headerfilename(const std::string& name);  // base + ".##h"; empty for ""
std::string datafilename(const std::string& name);    // base + ".##d"; "SCRATCH.##D" for ""
std::string dbfilename(const std::string& name);      // base + ".vtrdb"; empty for ""

}  // namespace vt
