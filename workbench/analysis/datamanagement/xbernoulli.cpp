#include "workbench/analysis/datamanagement/xbernoulli.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

bernoullisettings& bernoullicommandsettings() {
  static bernoullisettings s;
  return s;
}

std::int32_t bernoullisource(const std::string& text) {
  if (matchesany(text, "m|w", true)) return 1;
  if (matchesany(text, "ce", true)) return 4;
  if (matchesany(text, "r", true)) return 2;
  if (matchesany(text, "c", true)) return 3;
  return 0;
}

}  // namespace vt
