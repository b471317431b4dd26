#include "workbench/analysis/datamanagement/datamanagementhandlers.h"

#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdatamanagementhandlers() {
  // The three kept forms, shown modally; the menu table records and passes on.
  publishcommand("DeleteVantorFile1Click", [](TMainForm&) {
    deletedatasetsform().showmodal();
    return std::string();
  });
  publishcommand("Decimalplaces1Click", [](TMainForm&) {
    decimalplacesform().showmodal();
    return std::string();
  });
  publishcommand("DescribeTextFile1Click", [](TMainForm&) {
    textfiledescform().showmodal();
    return std::string();
  });
}

}  // namespace vt
