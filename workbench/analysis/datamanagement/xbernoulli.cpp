#include "workbench/analysis/datamanagement/xbernoulli.h"

#include "core/ucommon.h"
#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/usimatrix.h"
#include "core/usmatrix.h"
#include "core/uvector.h"
#include "kernels/foundation/uglobalrandom.h"
#include "kernels/urangen.h"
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
