#pragma once
// The dialog of vt_balancecounter.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_balancecounter.h"

namespace vt {

class TBalanceCounter : public forms::tform {
 public:
  TBalanceCounter();
  forms::tgroupbox* ParametersGroup;
  forms::tlabelededit* PosFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* NegFn;
  forms::tbutton* SpeedButton4;
  forms::tlabelededit* Attribfn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* ColumnLabel;
  forms::tcombobox* Column;
  forms::tlabelededit* NetworkOutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabelededit* NodeOutputFn;
  forms::tbutton* SpeedButton5;
  forms::tgroupbox* NodeOptionsGroup;
  forms::tcheckbox* egonet;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  void AttribfnChange();  // the column list from the attribute dataset's labels
  void BitBtn1Click();    // run
  balancesettings settings() const;
};

TBalanceCounter& balancecounterform();

}  // namespace vt
