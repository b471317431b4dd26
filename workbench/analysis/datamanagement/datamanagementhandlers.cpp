#include "workbench/analysis/datamanagement/datamanagementhandlers.h"

#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdatamanagementhandlers() {
  // The three kept forms, shown modally; the menu table records and passes on.
  publishcommand("DeleteVantorFile1Click", nodataset([](TMainForm&) { deletedatasetsform().showmodal(); }));
  publishcommand("Decimalplaces1Click", nodataset([](TMainForm&) { decimalplacesform().showmodal(); }));
  publishcommand("DescribeTextFile1Click", nodataset([](TMainForm&) { textfiledescform().showmodal(); }));
}

}  // namespace vt
