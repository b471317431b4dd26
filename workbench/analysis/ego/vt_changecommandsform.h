#pragma once
// The kept forms of the trajectory, tie change, moving window and egotize
// commands; OK runs the command and the form closes.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_egotize.h"
#include "workbench/analysis/ego/vt_movingwindows.h"
#include "workbench/analysis/ego/vt_tiechange.h"
#include "workbench/analysis/ego/vt_trajectories.h"

namespace vt {

class TTrajectories : public forms::tform {
 public:
  TTrajectories();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* MeasFn;
  forms::tbutton* SpeedButton5;
  forms::tcombobox* EndofTrajectory;
  forms::tgroupbox* TrajectoriesGroup;
  forms::tcheckbox* Completed;
  forms::tcheckbox* OnGoing;
  forms::tradiogroup* DataMethod;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output follows the input; the retirement list its columns
  void setupeot();
  trajectorysettings settings() const;
  void run();
};
TTrajectories& trajectoriesform();

class TTieChangeMatrices : public forms::tform {
 public:
  TTieChangeMatrices();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Method;
  forms::tradiogroup* WhichPairs;
  forms::tradiogroup* OutputAs;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  tiechangesettings settings() const;
  void OKBtnClick();  // runs only when the input exists
};
TTieChangeMatrices& tiechangematricesform();

class TMovingWindows : public forms::tform {
 public:
  TMovingWindows();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tedit* SlicesPerWindow;
  forms::tradiogroup* Method;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  movingwindowsettings settings() const;
  void OKBtnClick();
};
TMovingWindows& movingwindowsform();

class TEgotize : public forms::tform {
 public:
  TEgotize();
  forms::tedit* inputfn;
  forms::tbutton* SpeedButton1;
  forms::tedit* dyadicfn;
  forms::tbutton* SpeedButton7;
  forms::tedit* outputfn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* Ego2Alter;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void inputfnChange();  // both inputs name the output
  egotizesettings settings() const;
  void OKBtnClick();  // runs only when both inputs exist
};
TEgotize& egotizeform();

}  // namespace vt
