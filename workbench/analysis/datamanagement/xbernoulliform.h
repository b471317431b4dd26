#pragma once
// The dialog of xbernoulli.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xbernoulli.h"

namespace vt {

class TRandomBDlg : public forms::tform {
 public:
  TRandomBDlg();
  forms::tedit* NoNodes;
  forms::tedit* NoGraphs;
  forms::tedit* NoTrials;
  forms::tcombobox* SelfLoops;
  forms::tedit* RandSeed;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcombobox* WhatProbs;
  forms::tlabel* ProbTieLabel;
  forms::tedit* ProbTie;
  forms::tlabel* RowColProbLabel;
  forms::tedit* RowColProbFn;
  forms::tlabel* RowColLabel;
  forms::tcombobox* RowCol;
  forms::tlabel* WhichRowColLabel;
  forms::tedit* WhichRowCol;
  forms::tlabel* CellProbLabel;
  forms::tedit* CellProbFn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate();
  void WhatProbsChange();  // enables the controls of the chosen source
};

}  // namespace vt
