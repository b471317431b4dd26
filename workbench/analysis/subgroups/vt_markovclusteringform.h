#pragma once
// The Markov clustering form, kept for the program run.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/vt_markovclustering.h"

namespace vt {

class TMarkovClustering : public forms::tform {
 public:
  TMarkovClustering();
  forms::tlabelededit* InputFn;
  forms::tbutton* Inputfnbtn;
  forms::tlabelededit* OutputFn;
  forms::tbutton* evalbtn;
  forms::tlabelededit* GammaParam;
  forms::tlabelededit* LoopGainParam;
  forms::tlabelededit* MaxResidualParam;
  forms::tlabelededit* PruningThreshholdParam;
  forms::tlabelededit* MaxitParam;
  forms::tcheckbox* LumpSingletons;
  forms::tcheckbox* UseSparse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output becomes the input's bare name + "-mcl"
  void OKBtnClick();
  markovsettings settings() const;
};

TMarkovClustering& markovclusteringform();

}  // namespace vt
