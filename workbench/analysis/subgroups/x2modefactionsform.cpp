/*
 * Asks for the dataset names and runs the faction search on them; a refused dialog leaves
 * lastoutput alone, while a failed pass still sets it.
 */
#include "workbench/analysis/subgroups/x2modefactionsform.h"

#include "core/general/ucommon.h"

namespace vt {

Ttwomodefactionsdlg::Ttwomodefactionsdlg() : ttwomodepartitionsdlg("Ttwomodefactionsdlg", "2-Mode Factions") {}

void run2modefactions() {
  twomodefactionssettings& s = twomodefactionsoptions();
  Ttwomodefactionsdlg d;
  if (!asktwomodepartitions(d, s.inputfn, s.rowfn, s.colfn)) return;
  twomodefactionspass(s);
  lastoutput = s.inputfn;
}

}  // namespace vt
