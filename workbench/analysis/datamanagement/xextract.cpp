#include "workbench/analysis/datamanagement/xextract.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utvtdataset.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

extractsettings& extractcommandsettings() {
  static extractsettings s;
  return s;
}

bool columnsasrows(const std::string& cols) { return matchesany(cols, "ROWS|SAME|=", true); }

}  // namespace vt
