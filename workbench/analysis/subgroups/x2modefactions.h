#pragma once
// Network > 2-Mode networks > 2-Mode Factions: the rows and the columns of
// a two-mode matrix each split into two factions with high cells inside a
// faction and low ones between, by the evolutionary partition search from
// a start by marginal totals; two partitions and the blocked matrix.
#include <string>

#include "workbench/shell/askparamforms.h"

namespace vt {

struct twomodefactionssettings {
  std::string inputfn;
  std::string rowfn = "rowfactionspart";
  std::string colfn = "colfactionspart";
  int population = 250;
  int generations = 250;
};
twomodefactionssettings& twomodefactionsoptions();

class Ttwomodefactionsdlg : public Taskparametersdlg {
 public:
  Ttwomodefactionsdlg();
  forms::tedit* rfn;
  forms::tbutton* SpeedButton4;
  forms::tedit* cfn;
  forms::tbutton* SpeedButton3;
};

bool asktwomodefactions(twomodefactionssettings& s);
bool twomodefactionspass(const twomodefactionssettings& s);
// The command; lastoutput becomes the input name.
void run2modefactions();

}  // namespace vt
