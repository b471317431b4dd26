#pragma once
// The binary-values test that the cohesion measures run before they start.
#include <string>

namespace vt {

// True unless some cell of some level (diagonal and missing cells included)
// is below 0, above 1 (so 1E38 counts) or not a number. A header that cannot
// be read, or no level, gives true; a level that fails to load ends the scan
// with the answer so far. Callers warn with binaryvalueswarning(name).
bool checkbinaryvalues(const std::string& name);
std::string binaryvalueswarning(const std::string& name);

}  // namespace vt
