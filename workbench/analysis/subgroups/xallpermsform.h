/*
 * Declares the two dialogs of one run: the first takes the three dataset names, the second asks
 * whether to start a long search.
 */
#pragma once
// The dialogs of xallperms.h.
#include "platform/forms/controls.h"

namespace vt {

class TAllPermsDlg : public forms::tform {
 public:
  TAllPermsDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputOrbit;
  forms::tedit* OutputAuto;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputOrbitBrowse;
  forms::tbutton* OutputAutoBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// Shown by allpermspass once the input is loaded; any result but mrok makes the pass return false.
class TLongTimeDlg : public forms::tform {
 public:
  TLongTimeDlg();
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

}  // namespace vt
