#pragma once
// The form of vt_projectnetwork.h, and the project form of the same family
// that is made but never shown.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_projectnetwork.h"

namespace vt {

class TProjectNetworkAnalysis : public forms::tform {
 public:
  TProjectNetworkAnalysis();
  forms::tlabelededit* inputfn;
  forms::tlabelededit* Projectfn;
  forms::tlabelededit* outputfn;
  forms::tbutton* inputfnBrowse;
  forms::tbutton* ProjectfnBrowse;
  forms::tbutton* outputfnBrowse;
  forms::tlabelededit* CutoffValue;
  forms::tradiogroup* TypeOf2ModeData;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void namechange();  // the output follows the project name and the cutoff
  void OKBtnClick();  // runs the chosen mode, then the form closes
  projectnetworksettings settings() const;
};

class TQuilProject : public forms::tform {
 public:
  TQuilProject();
  forms::tlabelededit* NetworkFn;
  forms::tlabelededit* PersonYearsFn;
  forms::tlabelededit* OutputFn;
  forms::tlabelededit* WindowSize;
  forms::tbutton* RunBtn;

  void run() {}  // does nothing
};

TProjectNetworkAnalysis& projectnetworkform();
TQuilProject& quilprojectform();

}  // namespace vt
