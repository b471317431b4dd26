#include "workbench/analysis/datamanagement/xextract.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "core/ucommon.h"
#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/uheader.h"
#include "core/usimatrix.h"
#include "core/usmatrix.h"
#include "core/utvtdataset.h"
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
