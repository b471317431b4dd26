/*
 * Holds the single set of degree answers shared by the dialog and both models; it is created on
 * the first call and keeps its values until the program ends.
 */
#include "workbench/analysis/centrality/xdegree.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/stats/ustats.h"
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
