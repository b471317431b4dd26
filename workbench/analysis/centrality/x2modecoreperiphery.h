#pragma once
// Network > 2-Mode networks > Categorical Core/Periphery: the rows and the
// columns of a two-mode matrix each split into a core and a periphery by
// the evolutionary partition search from a start by marginal totals
// (kernels/groups/utwomodecp.h); two partitions, the blocked matrix and
// the 2 x 2 density table.
#include <string>

#include "workbench/shell/askparamforms.h"

namespace vt {

struct twomodecpsettings {
  std::string inputfn;
  std::string rowfn = "rowCPpart";
  std::string colfn = "colCPpart";
  int population = 250;
  int generations = 250;
  bool diagvalid = false;
};
twomodecpsettings& twomodecpoptions();

class Ttwomodecatcpdlg : public Taskparametersdlg {
 public:
  Ttwomodecatcpdlg();
  forms::tedit* rfn;
  forms::tbutton* SpeedButton4;
  forms::tedit* cfn;
  forms::tbutton* SpeedButton3;
};

bool ask2modecatcoreperiphery(twomodecpsettings& s);
// Log, load, search, save, print; false when the run stopped early.
bool twomodecppass(const twomodecpsettings& s);
// The command; lastoutput becomes the input name.
void run2modecatcoreperiphery();

}  // namespace vt
