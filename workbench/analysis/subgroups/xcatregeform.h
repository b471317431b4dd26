/*
 * Declares two dialogs whose controls are public pointers, filled by the constructors, so that the
 * code showing them can preset the boxes and read them back.
 */
#pragma once
// The dialogs of xcatrege.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xcatrege.h"

namespace vt {

// WhichPart is enabled only while InputStart holds more than blanks; a handler set in the
// constructor keeps the two in step.
class TCategoricalDlg : public forms::tform {
 public:
  TCategoricalDlg();
  forms::tedit* InputFn;
  forms::tedit* InputStart;
  forms::tedit* WhichPart;
  forms::tcombobox* Convert;
  forms::tedit* OutputEq;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* InputStartBrowse;
  forms::tbutton* OutputEqBrowse;
  forms::tbutton* OutputParBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// InputFnp is the starting-partition box; WhichPart does not follow it here.
class TExactRegeDlg : public forms::tform {
 public:
  TExactRegeDlg();
  forms::tedit* InputFn;
  forms::tedit* InputFnp;
  forms::tedit* WhichPart;
  forms::tcombobox* Convert;
  forms::tedit* OutputEquiv;
  forms::tedit* OutputPart;
  forms::tcombobox* DiagramType;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* InputFnpBrowse;
  forms::tbutton* OutputEquivBrowse;
  forms::tbutton* OutputPartBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
