#include "workbench/exchange/ximportdl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <tuple>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udlarrays.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlmatrix.h"
#include "formats/dl/udlsource.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

importdlsettings importdl;

std::string dltypename(std::int32_t code) {
  switch (code) {
    case 1:
      return "Byte";
    case 2:
      return "Smallint";
    case 3:
      return "Real";
    default:
      return "Unknown";
  }
}

std::int32_t dltypecode(const std::string& name) {
  if (name.empty()) return 0;
  switch (name[0]) {
    case 'b':
    case 'B':
      return 1;
    case 's':
    case 'S':
      return 2;
    case 'r':
    case 'R':
      return 3;
    default:
      return 0;
  }
}

integercells::integercells(datatype type) : dt(type) {
  if (dt == bytedt) hi = 255;
  if (dt == smallintdt) lo = -32768, hi = 32767;
}

void integercells::look(float v) {
  if (dt != bytedt && dt != smallintdt) return;
  if (static_cast<extended>(v) >= missingthreshold) {
    ++missing;
    return;
  }
  const double r = std::nearbyint(static_cast<double>(v));
  if (r < lo || r > hi) {
    if (count++ == 0) first = v;
  } else if (r != static_cast<double>(v)) {
    ++fractional;
  }
}

float integercells::stored(float v) { return static_cast<extended>(v) >= missingthreshold ? 0.0f : std::nearbyint(v); }

std::vector<std::string> integercells::notes() const {
  const std::string cells = dt == bytedt ? "Byte cells" : "Smallint cells";
  std::vector<std::string> lines;
  if (missing > 0)
    lines.push_back(intstr(missing) + (missing == 1 ? " missing cell" : " missing cells") + " stored as 0: " + cells +
                    " have no missing value.");
  if (fractional > 0)
    lines.push_back(intstr(fractional) +
                    (fractional == 1 ? " fractional value rounded to a whole number: "
                                     : " fractional values rounded to whole numbers: ") +
                    cells + " hold whole numbers.");
  return lines;
}

std::string integercells::refusal(const std::string& file) const {
  const bool byte = dt == bytedt;
  return "ERROR: " + file + " holds " + realstr(0, -7, first) + ", outside the range " +
         intstr(static_cast<std::int64_t>(lo)) + " to " + intstr(static_cast<std::int64_t>(hi)) + " of " +
         (byte ? "Byte" : "Smallint") + " cells" +
         (count > 1 ? " (with " + intstr(count - 1) + " more such values)" : std::string()) +
         ": nothing was saved. Import it as " + (byte ? "Smallint or " : "") + "Real.";
}

}  // namespace vt
