/*
 * Each form's constructor builds the controls and stores pointers to them in the public members,
 * through which the asking code fills the boxes before the dialog is shown and reads them after
 * OK. The forms hold no results of their own; answers end up in the settings structs.
 */
#pragma once
// The dialogs of xrandomdata.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xrandomdata.h"

namespace vt {

// First step of the matrix command. The parameter dialogs below follow it, depending on the
// distribution chosen in ProbDist.
class TRandomDlg : public forms::tform {
 public:
  TRandomDlg();
  forms::tedit* NoRows;
  forms::tedit* NoCols;
  forms::tedit* NoLevels;
  forms::tcombobox* ProbDist;
  forms::tcombobox* DiagVals;
  forms::tedit* Seed;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// The parameter dialogs of the normal, binomial, Poisson and gamma draws.
class TRandom2Dlg : public forms::tform {
 public:
  TRandom2Dlg();
  forms::tedit* Mean;
  forms::tedit* StdDev;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};
class TRandom3Dlg : public forms::tform {
 public:
  TRandom3Dlg();
  forms::tedit* EProb;
  forms::tedit* NoTrials;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};
class TRandom4Dlg : public forms::tform {
 public:
  TRandom4Dlg();
  forms::tedit* Occ;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};
class TRandom5Dlg : public forms::tform {
 public:
  TRandom5Dlg();
  forms::tedit* NoOcc;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

// NoChoices is free text, kept as the outdegree specification, unlike the counts and seed around
// it.
class TRandomSocDlg : public forms::tform {
 public:
  TRandomSocDlg();
  forms::tedit* NoNodes;
  forms::tedit* NoGraphs;
  forms::tedit* NoChoices;
  forms::tcombobox* SelfLoops;
  forms::tedit* RandSeed;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// The labels of the probability boxes are members too, because they are enabled and disabled
// together with their boxes.
class TRandomMDlg : public forms::tform {
 public:
  TRandomMDlg();
  forms::tedit* NoNodes;
  forms::tedit* NoGraphs;
  forms::tedit* NoTrials;
  forms::tcombobox* WhatProbs;
  forms::tcombobox* SelfLoops;
  forms::tedit* RandSeed;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tlabel* RowProbLabel;
  forms::tedit* RowProbFn;
  forms::tbutton* RowProbBtn;
  forms::tlabel* RowCol1Label;
  forms::tcombobox* RowCol1;
  forms::tlabel* WhichRowCol1Label;
  forms::tedit* WhichRowCol1;
  forms::tlabel* ColProbLabel;
  forms::tedit* ColProbFn;
  forms::tbutton* ColProbBtn;
  forms::tlabel* RowCol2Label;
  forms::tcombobox* RowCol2;
  forms::tlabel* WhichRowCol2Label;
  forms::tedit* WhichRowCol2;
  forms::tlabel* CellLabel;
  forms::tedit* CellFn;
  forms::tbutton* CellBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // Source code 1 to 5 to show on activation; the caller sets it before showing the form.
  std::int32_t keptsource = 1;
  void FormActivate();
  // Runs on activation and on every change of WhatProbs, so it must stay safe to call repeatedly.
  void WhatProbsChange();
};

}  // namespace vt
