#pragma once
// Network > Subgroups > Factions: the actors of a one-mode network split
// into k groups with the ties inside groups, by tabu search from random
// starts under the Hamming, Phi or Modularity measure; the partition, the
// faction-by-actor sets and the grouped matrix with its density table.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct factionssettings {
  std::string inputfn;
  std::int32_t k = 2;
  std::int32_t maxiterations = 20;
  std::int32_t seed = 1;
  std::int32_t randomstarts = 3;
  std::int32_t penalty = 15;
  std::string outputfn = "FactionsPart";
  std::string setsfn = "FactionsSets";
  std::int32_t measure = 0;  // 0 Hamming, 1 Phi, 2 Modularity; -1 a text that names none
  std::string measuretext = "Hamming";
};
factionssettings& factionsoptions();

class TFactionsDlg : public forms::tform {
 public:
  TFactionsDlg();
  forms::tpagecontrol* PageControl1;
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
// One run without a window; false when it stopped (the reason shown, the
// log closed unseen).
bool factionspass(const factionssettings& s);
void runfactions();

}  // namespace vt
