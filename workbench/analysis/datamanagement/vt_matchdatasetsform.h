#pragma once
// The dialogs of vt_matchdatasets.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_matchdatasets.h"

namespace vt {

class TMatchDatafiles : public forms::tform {
 public:
  TMatchDatafiles();
  forms::tedit* netinfn;
  forms::tbutton* netinBtn;
  forms::tedit* attinfn;
  forms::tbutton* attinBtn;
  forms::tedit* netoutfn;
  forms::tbutton* netoutBtn;
  forms::tedit* attoutfn;
  forms::tbutton* attoutBtn;
  forms::tcombobox* Method;
  forms::tcheckbox* CaseSensitive;
  forms::tcombobox* MatchDim;
  forms::tprogressbar* ProgressBar1;
  forms::tprogressbar* ProgressBar2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // Both output names from the inputs: bare name + "-matched".
  void refilloutputs();
  void runintersection();
};

class TMatchMultipleDatasets : public forms::tform {
 public:
  TMatchMultipleDatasets();
  forms::tedit* PrimaryFn;
  forms::tbutton* PrimaryBtn;
  forms::tmemo* Memo1;
  forms::tbutton* MemoBtn;
  forms::tbutton* ClearBtn;
  forms::tradiogroup* Method;
  forms::tcheckbox* CaseSensitive;
  forms::tradiogroup* Dimension;
  forms::tradiogroup* SortMethod;
  forms::tradiogroup* OneMode;
  forms::tedit* Suffix;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void runsingledimension();
};

TMatchDatafiles& matchdatafilesform();
TMatchMultipleDatasets& matchmultipledatasetsform();

}  // namespace vt
