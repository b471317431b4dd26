#pragma once
// Forms no menu item shows, kept so that scripts naming them find them:
// network autocorrelation and the ego E-I index stop after reading their
// inputs (the E-I index saves a table of zeros), and the two change-analysis
// forms do nothing on OK.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattributeform.h"

namespace vt {

class TAutoCorrelation : public forms::tform {
 public:
  TAutoCorrelation();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* AttribsFn;
  forms::tcombobox* Column;
  forms::tlabelededit* LabeledEdit1;
  forms::tlabelededit* LabeledEdit2;
  forms::tlabelededit* OutputFn;
  forms::tcheckbox* DiagonalValid;
  forms::tcheckbox* ComputeSignificance;
  std::vector<forms::tcheckbox*> Measures;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();  // "File does not exist" keeps the form open
  void run();         // logs and reads the inputs; computes nothing
};
TAutoCorrelation& autocorrelationform();

class TEiIndex : public tegoattributeform {
 public:
  TEiIndex();
  forms::tradiogroup* WeightedTies;
  forms::tgroupbox* PermutationsGroup;
  forms::tcheckbox* Significance;
  forms::tlabelededit* Permutations;

  void SignificanceClick();  // the count shows only while testing
  void run();
};
TEiIndex& eiindexform();

class TACP : public forms::tform {
 public:
  TACP();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* OutputFn;
  forms::tradiogroup* Model;
  forms::tradiogroup* Data;
  std::vector<forms::tcheckbox*> Parameters;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void viewmodel();  // "Model" only for simple ties
  void OKBtnClick();
  void runbinaryaddties() {}
};
TACP& acpform();

class TNewTieAnalysis : public forms::tform {
 public:
  TNewTieAnalysis();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* OutputFn;
  forms::tradiogroup* Ego2Alter;
  forms::tradiogroup* New2Old;
  forms::tradiogroup* New2New;
  forms::tbutton* BitBtn1;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void run() {}
};
TNewTieAnalysis& newtieanalysisform();

}  // namespace vt
