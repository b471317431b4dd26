#pragma once
// The Factions dialog and the command that shows it.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xfactions.h"

namespace vt {

class TFactionsDlg : public forms::tform {
 public:
  TFactionsDlg();
  forms::tpagecontrol* Pages;
  forms::ttabsheet* Parameters;
  forms::ttabsheet* Additional;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton3;
  forms::tedit* NoFactions;
  forms::tedit* OutputSets;
  forms::tbutton* SpeedButton2;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* MaxIterations;
  forms::tedit* RandomSeed;
  forms::tedit* Penalty;
  forms::tedit* RandomStarts;
  forms::tcombobox* pMeasure;
  forms::tbutton* BitBtn2;  // OK
  forms::tbutton* BitBtn1;  // Cancel
  forms::tbutton* BitBtn3;  // help, no action
};

// Dialog to settings (the seed box drawn afresh); false on Cancel or a
// number that does not convert (its box shown).
bool askfactions(factionssettings& s);
void runfactions();

}  // namespace vt
