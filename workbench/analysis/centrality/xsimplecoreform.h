/*
 * Declares the dialog that gathers the input, fitness and output choices for a core/periphery run;
 * its members point to controls set up by the constructor, which asksimplecore then fills and
 * reads.
 */
#pragma once
// The dialog of xsimplecore.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xsimplecore.h"

namespace vt {

class TSimpleCoreDlg : public forms::tform {
 public:
  TSimpleCoreDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputFnBrowse;
  forms::tcombobox* TypeData;
  forms::tcombobox* Algorithm;
  forms::tedit* Density;
  forms::tedit* MaxIterations;
  forms::tedit* PopulationSize;
  forms::tedit* OutputPar;
  forms::tbutton* OutputParBrowse;
  forms::tedit* OutputFn;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
