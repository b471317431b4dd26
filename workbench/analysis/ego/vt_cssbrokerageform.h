/*
 * Declares the dialog whose public controls hold the user's choices; settings() reads them into
 * one value and run() starts the command with it, so the constructor must have set the control
 * pointers before either is called.
 */
#pragma once
// The form of vt_cssbrokerage.h; OK runs and the form stays open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_cssbrokerage.h"

namespace vt {

class TCssBrokerage : public forms::tform {
 public:
  TCssBrokerage();
  forms::tlabelededit* CssFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* TrueFn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* EgoAlter;
  forms::tradiogroup* AlterMethod;
  forms::tradiogroup* output;
  forms::tradiogroup* AlterAlter;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void run();
  cssbrokeragesettings settings() const;
};

TCssBrokerage& cssbrokerageform();

}  // namespace vt
