#include "workbench/analysis/datamanagement/xsymmetrize.h"

#include <cctype>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/ucellrule.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

symmetrizesettings& symmetrizecommandsettings() {
  static symmetrizesettings s;
  return s;
}

namespace {

struct symmetrizemethodentry {
  const char* name;
  const char* patterns;
};
// In arith1's code order.
const symmetrizemethodentry symmetrizemethods[15] = {
    {"Maximum", "MA"},
    {"Minimum", "MI"},
    {"Average", "AV"},
    {"Sum", "SU"},
    {"Difference", "dif|sub"},
    {"Product", "PR"},
    {"Division", "DIV"},
    {"Lower Half", "lo|bo"},
    {"Upper Half", "up|to"},
    {"Upper > Lower", "upper >|>|gt"},
    {"Upper >= Lower", "upper >=|=>|ge"},
    {"Upper = Lower", "upper =|=|eq"},
    {"Upper < Lower", "upper <|<|lt"},
    {"Upper <= Lower", "upper <=|=<|le"},
    {"Upper NOT EQUAL Lower", "ne|neq|not|upper n"},
};
const char* const symmetrizemissingnames[2] = {"Choose non-missing value", "Both missing"};

std::string symmetrizeupper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::int32_t symmetrizemethod(const std::string& text) {
  const std::string t = symmetrizeupper(trimset(text, " "));
  for (std::int32_t k = 0; k < 15; ++k)
    if (t == symmetrizeupper(symmetrizemethods[k].name)) return k + 1;
  for (std::int32_t k = 0; k < 15; ++k)
    if (matchesany(text, symmetrizemethods[k].patterns, true)) return k + 1;
  return 0;
}

std::string symmetrizemethodname(std::int32_t method) {
  return method >= 1 && method <= 15 ? symmetrizemethods[method - 1].name : "";
}

std::int32_t symmetrizemissingrule(const std::string& text) {
  const std::string t = symmetrizeupper(trimset(text, " "));
  for (std::int32_t k = 0; k < 2; ++k)
    if (t == symmetrizeupper(symmetrizemissingnames[k])) return k + 1;
  if (matchesany(text, "C|N", true)) return 1;
  if (matchesany(text, "B|M", true)) return 2;
  return 0;
}

}  // namespace vt
