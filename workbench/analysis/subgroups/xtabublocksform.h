#pragma once
// The dialog of xtabublocks.h, in its three forms.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xtabublocks.h"

namespace vt {

enum class tabublockkind { regular, automorphic, trophic };

class ttabublockdlg : public forms::tform {
 public:
  explicit ttabublockdlg(tabublockkind kind);
  tabublockkind kind;
  forms::tedit* InputFn;
  forms::tedit* NoBlocks;
  forms::tcombobox* Diagonal;
  forms::tcombobox* Convert = nullptr;  // automorphic only
  forms::tedit* MaxIterations;
  forms::tedit* Penalty;
  forms::tedit* RandomStarts;
  forms::tedit* RandomSeed;
  forms::tedit* CutOff = nullptr;  // not in the automorphic form
  forms::tedit* OutputFn;
  forms::tedit* OutputSets;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OutputSetsBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// Settings into the dialog (a fresh seed drawn), the dialog, and back;
// false on Cancel. A text that does not convert shows the converter's
// message and the dialog comes back with what was typed.
bool asktabublocks(tabublockkind kind, tabublocksettings& s);

}  // namespace vt
