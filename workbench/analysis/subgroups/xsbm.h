#pragma once
// Network > Roles & Positions > Structural > Optimization > Binary and
// Valued: k blocks of approximately structurally equivalent actors, from a
// start by profile distances improved by swaps, then tabu searches from
// random starts. Binary counts the cells to change to make each block all
// ties or all non-ties; valued maximises the correlation of the data with
// the block means.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct sbmsettings {
  std::string inputfn;
  std::int32_t k = 2;
  bool diagonal = false;
  std::int32_t maxiterations = 50;
  std::int32_t penalty = 25;
  std::int32_t randomstarts = 5;
  std::int32_t seed = 1;
  std::string outputfn = "SbmPart";
  std::string setsfn = "SbmSets";
};
sbmsettings& sbmboptions();
sbmsettings& sbmvoptions();

class TSBMbDlg : public forms::tform {
 public:
  TSBMbDlg() : TSBMbDlg("TSBMbDlg", "Structural Equivalence Blockmodel") {}
  forms::tpagecontrol* PageControl1;
  forms::ttabsheet* Options;
  forms::ttabsheet* Additional;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton3;
  forms::tedit* NoBlocks;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* OutputSets;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* Diagonal;
  forms::tedit* MaxIterations;
  forms::tedit* Penalty;
  forms::tedit* RandomStarts;
  forms::tedit* RandomSeed;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

 protected:
  TSBMbDlg(const std::string& name, const std::string& caption);
};

class TSbmvDlg : public TSBMbDlg {
 public:
  TSbmvDlg() : TSBMbDlg("TSbmvDlg", "Structural Equivalence Blockmodel (valued data)") {}
};

bool asksbm(sbmsettings& s, bool valued);
bool sbmpass(const sbmsettings& s, bool valued);
void runsbmb();
void runsbmv();

}  // namespace vt
