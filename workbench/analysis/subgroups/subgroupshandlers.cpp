#include "workbench/analysis/subgroups/subgroupshandlers.h"

#include "core/ucommon.h"
#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registersubgroupshandlers() {
  // The rows pass on the returned input name.
  publishcommand("Clique1Click", [](TMainForm&) {
    std::string name;
    runcliques(name);
    return name;
  });
}

}  // namespace vt
