#include "workbench/analysis/multivariate/proximities/xsim.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/usimilarity.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/proximities/proximitylevels.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

similaritiessettings& similaritiescommandsettings() {
  static similaritiessettings s;
  return s;
}

namespace {

std::vector<std::string> similaritiesmeasureitems() {
  std::vector<std::string> items;
  for (std::int32_t k = 1; k <= similaritymeasurecount; ++k) items.push_back(similaritymeasureitem(k));
  return items;
}

// The printed name of a dimension code ("" for none).
std::string similaritiesdimensiontext(std::int32_t code) {
  std::string name;
  similaritydimensionname(code, name);
  return name;
}

void similaritiesalpha(logfile& log, const tsmat& res) {
  log.writeline("Cronbach's Alpha = " + realstr(0, 3, cronbachalpha(res)));
}

}  // namespace

}  // namespace vt
