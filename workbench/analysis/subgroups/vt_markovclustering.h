#pragma once
// Network > Subgroups > Markov Clustering: the Markov cluster algorithm on
// a square valued network; the partition of cluster numbers and the final
// matrix are saved.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct markovsettings {
  std::string inputfn, outputfn;
  std::string gamma = "2", loopgain = "1", maxresidual = "0.001", pruning = "0.001", maxit = "25";
  bool lumpsingletons = true;
  bool sparse = false;
};

// One run; false when it stopped on a failure (shown).
bool runmarkovclustering(const markovsettings& s);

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
