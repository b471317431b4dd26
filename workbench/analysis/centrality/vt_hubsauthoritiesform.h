#pragma once
// The forms of vt_hubsauthorities.h and vt_proximalbetweenness.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_hubsauthorities.h"
#include "workbench/analysis/centrality/vt_proximalbetweenness.h"

namespace vt {

class THubsAndAuthorities : public forms::tform {
 public:
  THubsAndAuthorities();
  forms::tlabelededit* ifn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabelededit* ofn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* dimensions;
  forms::tlabelededit* LabeledEdit2;  // not read
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  hubsauthoritiessettings settings() const;
};
THubsAndAuthorities& hubsauthoritiesform();

class TProximalBetweenness : public forms::tform {
 public:
  TProximalBetweenness();
  forms::tlabelededit* Inputfn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tcheckbox* IncludeOutdegree;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tbutton* BitBtn1;  // OK, Cancel and Help under their older names
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;
  proximalbetweennesssettings settings() const;
};
TProximalBetweenness& proximalbetweennessform();

}  // namespace vt
