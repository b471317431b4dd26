#pragma once
// The dialog of xgeodesiccount.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/xgeodesiccount.h"

namespace vt {

class TGeoCountDlg : public forms::tform {
 public:
  TGeoCountDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TGeodesicCubeDlg : public forms::tform {
 public:
  TGeodesicCubeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void InputFnChange();  // the output becomes the input's bare name + "-gCube"
};

TGeodesicCubeDlg& geodesiccubeform();

}  // namespace vt
