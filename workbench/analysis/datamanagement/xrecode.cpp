/*
 * Keeps the recode answers, parses the schedule text into ranges and maps single values through
 * them.
 */
#include "workbench/analysis/datamanagement/xrecode.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

recodesettings& recodecommandsettings() {
  static recodesettings s;
  return s;
}

bool readrecodeschedule(const std::vector<std::string>& lines, std::vector<recodeline>& schedule) {
  schedule.clear();
  for (const auto& line : lines) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    if (w.empty()) continue;
    if (w.size() < 6) return false;
    // Only the words at places 1, 3 and 5 count: "Values 1 to 3 become 9" gives x 1, y 3, z 9.
    recodeline r;
    r.x = static_cast<float>(strtoreal(w[1]));
    r.y = static_cast<float>(strtoreal(w[3]));
    r.z = static_cast<float>(strtoreal(w[5]));
    schedule.push_back(r);
  }
  return !schedule.empty();
}

// Ranges are tested against v, not out, so recodes do not chain: with 1 to 1 becoming 2 and 2 to 2
// becoming 3, a 1 ends as 2.
float recodedvalue(const std::vector<recodeline>& schedule, float v) {
  float out = v;
  for (const auto& r : schedule)
    if (r.x <= v && v <= r.y) out = r.z;
  return out;
}

}  // namespace vt
