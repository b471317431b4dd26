/*
 * Exposes the controls of one dialog as public pointers, so that the code showing the form can
 * fill the boxes beforehand and read them back afterwards.
 */
#pragma once
// The dialog of xrege.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xrege.h"

namespace vt {

class TContinuousDlg : public forms::tform {
 public:
  TContinuousDlg();
  forms::tedit* InputFn;
  forms::tedit* MaxIteration;
  forms::tcombobox* Convert;
  forms::tedit* OutputSim;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputSimBrowse;
  forms::tbutton* OutputParBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
