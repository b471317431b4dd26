/*
 * Keeps the one settings object that the join dialog and the join itself share, and supplies two
 * text helpers, one for the log's file list and one for numbering repeated labels.
 */
#include "workbench/analysis/datamanagement/xjoin.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

joinsettings& joincommandsettings() {
  // Built on the first call; later calls return the same object.
  static joinsettings s;
  return s;
}

std::string joinsettings::filelist() const {
  std::string t;
  for (const auto& f : files) t += "\"" + f + "\" ";
  return t;
}

void numberrepeatedlabels(std::vector<std::string>& labels) {
  std::map<std::string, int> seen;
  for (auto& l : labels) {
    // A label not met before starts from 0, so its first occurrence counts 1 and keeps its text.
    const int k = ++seen[l];
    if (k > 1) l += intstr(k);
  }
}

}  // namespace vt
