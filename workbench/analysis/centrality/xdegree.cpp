#include "workbench/analysis/centrality/xdegree.h"

#include <algorithm>

#include "core/ucommon.h"
#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/usmatrix.h"
#include "kernels/ustats.h"
#include "textio/ulogfile.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

degreesettings& degreecentralitysettings() {
  static degreesettings s;
  return s;
}

}  // namespace vt
