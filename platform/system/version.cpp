#include "platform/system/version.h"

#include "buildversion.h"

namespace vt::sys {

fileversion programversion() {
  fileversion v;
  // "+ 0" keeps a part that the project version leaves out (an empty macro) at 0.
  v.major = VT_VERSION_MAJOR + 0;
  v.minor = VT_VERSION_MINOR + 0;
  v.release = VT_VERSION_PATCH + 0;
  v.build = VT_VERSION_BUILD + 0;
  return v;
}

std::string programversiontext() {
  fileversion v = programversion();
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) + "." +
         std::to_string(v.build);
}

}  // namespace vt::sys
