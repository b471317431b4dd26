#pragma once
// The forms of vt_weightedbetweenness.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_weightedbetweenness.h"

namespace vt {

class TDistanceWeightedBetweenness : public forms::tform {
 public:
  TDistanceWeightedBetweenness();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Method;
  forms::tlabelededit* BetaValue;
  forms::tlabelededit* Cutoff;
  forms::tlabel* StaticText1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void setvisibility();  // BetaValue for the second method, Cutoff for the third
  distweightedsettings settings() const;
};
TDistanceWeightedBetweenness& distweightedbetweennessform();

class TAttributeWeightedBetweenness : public forms::tform {
 public:
  TAttributeWeightedBetweenness();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* AttrFn;
  forms::tbutton* RowSpeedButton;
  forms::tcombobox* Dim;
  forms::tcombobox* Vars;
  forms::tradiogroup* normalization;
  forms::tradiogroup* Method;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  // Vars := the labels of the chosen dimension of AttrFn, index selected.
  void refillvars(int index);
  attribweightedsettings settings() const;
};
TAttributeWeightedBetweenness& attribweightedbetweennessform();

}  // namespace vt
