#pragma once
// The program's version information, fixed at build time.
#include <string>

namespace vt::sys {

struct fileversion {
  int major = 0, minor = 0, release = 0, build = 0;
};

fileversion programversion();
std::string programversiontext();  // "major.minor.release.build"

}  // namespace vt::sys
