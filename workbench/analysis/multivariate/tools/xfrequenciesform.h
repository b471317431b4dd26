#pragma once
// The dialogs of xfrequencies.h and xcountcombinations.h, made once and
// kept with their answers.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/tools/xcountcombinations.h"
#include "workbench/analysis/multivariate/tools/xfrequencies.h"

namespace vt {

class TFrequenciesDlg : public forms::tform {
 public:
  TFrequenciesDlg();
  forms::tgroupbox* FilesGroup;
  forms::tedit* pInputFile;
  forms::tbutton* SpeedButton1;
  forms::tedit* pOutputFile;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* pMode;
  forms::tradiogroup* pSortBy;
  forms::tradiogroup* pDiagonal;
  forms::tradiogroup* pMethod;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void pInputFileChange();
  void run();
};

TFrequenciesDlg& frequenciesdlg();

class TCountCombinationsDlg : public forms::tform {
 public:
  TCountCombinationsDlg();
  forms::tgroupbox* ParametersGroup;
  forms::tedit* inputfn;
  forms::tbutton* SpeedButton2;
  forms::tedit* outputfn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;
  forms::tbutton* BitBtn4;  // hidden: the nine-voter analysis

  void inputfnChange();
};

TCountCombinationsDlg& countcombinationsdlg();

}  // namespace vt
