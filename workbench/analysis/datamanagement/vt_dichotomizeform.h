/*
 * Declares the dialog that collects a cutoff rule, its two result values and the treatment of the
 * diagonal. The constructor sets up the controls, setoutputfn keeps the proposed output name in
 * step with them, and OKBtnClick validates them before the snapshot from settings() is run.
 */
#pragma once
// The dialog of vt_dichotomize.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_dichotomize.h"

namespace vt {

class TDichotomize : public forms::tform {
 public:
  TDichotomize();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tlabel* OutputFnLabel;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tlabel* CutoffOperatorLabel;
  forms::tcombobox* CutoffOperator;
  forms::tlabel* CutoffValueLabel;
  forms::tedit* CutoffValue;
  forms::tlabel* ThenValueLabel;
  forms::tedit* ThenValue;
  forms::tlabel* ElseValueLabel;
  forms::tedit* ElseValue;
  forms::tlabel* yDiagonalsLabel;
  forms::tcombobox* yDiagonals;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void setoutputfn();
  void OKBtnClick();
  dichotomizesettings settings() const;
};

TDichotomize& dichotomizeform();

}  // namespace vt
