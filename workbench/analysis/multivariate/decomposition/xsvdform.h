#pragma once
// The dialogs of xsvd.h: their controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/decomposition/xsvd.h"

namespace vt {

// Tools > Scaling/Decomposition > SVD, made for each run.
class TSVDDialog : public forms::tform {
 public:
  TSVDDialog();
  forms::tedit* InputFn;
  forms::tedit* NoFactors;
  forms::tcombobox* HowToScale;
  forms::tcombobox* Reconstruct;
  forms::tedit* prefix;
  forms::tedit* OutputRow;
  forms::tedit* OutputCol;
  forms::tedit* OutputSV;
  forms::tedit* OutputMat;
  forms::tedit* OutputComb;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* SpeedButton6;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // The five outputs named after the input with their suffixes.
  void InputFnChange();
};

// Tools > Scaling/Decomposition > Correspondence, made for each run.
class TCorrespondenceDlg : public forms::tform {
 public:
  TCorrespondenceDlg();
  forms::tedit* InputFn;
  forms::tedit* NoFactors;
  forms::tcombobox* HowToScale;
  forms::tcombobox* Reconstruct;
  forms::tcombobox* KeepTrivial;
  forms::tedit* OutputRow;
  forms::tedit* OutputCol;
  forms::tedit* OutputSV;
  forms::tedit* OutputMat;
  forms::tedit* OutputComb;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5;
  forms::tbutton* SpeedButton6;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
