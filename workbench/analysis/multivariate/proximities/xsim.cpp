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

}  // namespace vt
