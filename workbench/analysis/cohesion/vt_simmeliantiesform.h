#pragma once
// The dialog of vt_simmelianties.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_simmelianties.h"

namespace vt {

class TSimmelianTiesDlg : public forms::tform {
 public:
  TSimmelianTiesDlg();
  forms::tgroupbox* FilesGroup;
  forms::tlabelededit* inputfn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* outputfn;
  forms::tbutton* SpeedButton1;
  forms::tradiogroup* pMethod;
  forms::tradiogroup* pWhichCC;
  forms::tradiogroup* pTypeOfTie;
  forms::tbutton* BitBtn1;  // OK
  forms::tbutton* BitBtn2;  // Cancel
  forms::tbutton* BitBtn3;  // help

  void inputfnChange();  // the output name becomes the input's bare name + "-Simmel"
  void BitBtn1Click();   // the triples method runs; the cliques method is refused
  simmeliansettings settings() const;
};

TSimmelianTiesDlg& simmeliantiesform();

// The decomposition form the program makes but never shows; no computation.
class TSimmelian : public forms::tform {
 public:
  TSimmelian();
  forms::tlabelededit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tlabelededit* OutputFn;
  forms::tbutton* OutputFnBrowse;
};

}  // namespace vt
