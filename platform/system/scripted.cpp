#include "platform/system/scripted.h"

#include <cstdlib>
#include <cstring>

namespace vt::sys {

namespace {
bool initialmode() {
  const char* v = std::getenv("VT_SCRIPTED");
  return v && std::strcmp(v, "1") == 0;
}
bool& mode() {
  static bool m = initialmode();
  return m;
}
std::vector<startrecord>& records() {
  static std::vector<startrecord> r;
  return r;
}
}  // namespace

bool scriptedmode() { return mode(); }
void setscriptedmode(bool on) { mode() = on; }
const std::vector<startrecord>& startrecords() { return records(); }
void clearstartrecords() { records().clear(); }
void recordstart(startrecord r) { records().push_back(std::move(r)); }

}  // namespace vt::sys
