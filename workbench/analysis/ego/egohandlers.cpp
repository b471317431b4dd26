#include "workbench/analysis/ego/egohandlers.h"

#include "workbench/analysis/ego/vt_structuralholes.h"
#include "workbench/analysis/ego/vt_structuralholesform.h"
#include "workbench/analysis/ego/xegonetmeasures.h"
#include "workbench/analysis/ego/xstructuralholes.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registeregohandlers() {
  // Network > Ego Networks > Structural Holes: the kept form; it records nothing.
  publishcommand("StructuralHoles2Click", nodataset([](TMainForm&) { structuralholesform().showmodal(); }));
  // Network > Ego Networks > Egonet basic measures: the older shape; the table row passes on lastoutput.
  publishcommand("Density2Click", nodataset([](TMainForm&) { runegonetmeasures(); }));
  // No menu item: run by name from the recent-commands box.
  publishcommand("StructuralHoles1Click", nodataset([](TMainForm&) { runstructuralholesold(""); }));
}

}  // namespace vt
