#pragma once
// The binary and valued structural blockmodel dialogs and the commands that
// show them.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xsbm.h"

namespace vt {

class TSBMbDlg : public forms::tform {
 public:
  TSBMbDlg() : TSBMbDlg("TSBMbDlg", "Structural Equivalence Blockmodel") {}
  forms::tpagecontrol* Pages;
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

// Dialog to settings; false on Cancel or a number that does not convert.
bool asksbm(sbmsettings& s, bool valued);
void runsbmb();
void runsbmv();

}  // namespace vt
