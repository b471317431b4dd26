#include "workbench/shell/textcommands.h"

#include "textio/forms/dispdsdg.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registertextcommands() {
  // Data > Display ...: the dialog asks for the dataset; nothing is handed back.
  publishcommand("Display1Click", nodataset([](TMainForm&) { displaydataset(std::string()); }));
}

}  // namespace vt
