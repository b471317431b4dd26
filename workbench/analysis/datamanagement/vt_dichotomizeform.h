#pragma once
// The dialog of vt_dichotomize.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_dichotomize.h"

namespace vt {

class TDichotomize : public forms::tform {
 public:
  TDichotomize();
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tlabel* Label2;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tlabel* Label3;
  forms::tcombobox* CutoffOperator;
  forms::tlabel* Label4;
  forms::tedit* CutoffValue;
  forms::tlabel* Label5;
  forms::tedit* ThenValue;
  forms::tlabel* Label6;
  forms::tedit* ElseValue;
  forms::tlabel* Label7;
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
