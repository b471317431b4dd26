/*
 * Declares the form through which askcoreness edits the coreness settings: the constructor creates
 * the controls and sets the pointers to them, askcoreness copies values in and out, and
 * InputFnChange keeps two output names in step with the input.
 */
#pragma once
// The dialog of xcoreness.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xcoreness.h"

namespace vt {

class TCorenessDlg : public forms::tform {
 public:
  TCorenessDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tcombobox* DataType;
  forms::tcombobox* Algorithm;
  forms::tedit* MaxIteration;
  forms::tcombobox* Diagonal;
  forms::tcombobox* Negf;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tedit* PartitionFn;
  forms::tbutton* PartitionFnBrowse;
  forms::tedit* ConcentrationFn;
  forms::tbutton* ConcentrationFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the two outputs named after the input
};

}  // namespace vt
