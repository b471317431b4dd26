#include "workbench/exchange/ximportdl.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>
#include <vector>

#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/usmatrix.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/exchange/dl/udlfile.h"
#include "workbench/exchange/dl/udlarrays.h"
#include "workbench/exchange/dl/udlheader.h"
#include "workbench/exchange/dl/udllists.h"
#include "workbench/exchange/dl/udlmatrix.h"
#include "workbench/exchange/dl/udlsource.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

importdlsettings importdl;

std::string dltypename(std::int32_t code) {
  switch (code) {
    case 1: return "Byte";
    case 2: return "Smallint";
    case 3: return "Real";
    default: return "Unknown";
  }
}

std::int32_t dltypecode(const std::string& name) {
  if (name.empty()) return 0;
  switch (name[0]) {
    case 'b': case 'B': return 1;
    case 's': case 'S': return 2;
    case 'r': case 'R': return 3;
    default: return 0;
  }
}

}  // namespace vt
