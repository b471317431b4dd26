#pragma once
// The dialogs of vt_fixedmarginals.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_fixedmarginals.h"

namespace vt {

class TRandomBinaryFixedDlg : public forms::tform {
 public:
  TRandomBinaryFixedDlg();
  forms::tedit* inputfn;
  forms::tbutton* InputBtn;
  forms::tedit* pNmat;
  forms::tedit* outputfn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void BitBtn1Click();
  fixedmarginalssettings settings() const;
};

TRandomBinaryFixedDlg& fixedmarginalsform();

class TFixedColumnMarginalsDlg : public forms::tform {
 public:
  TFixedColumnMarginalsDlg();
  forms::tedit* outputfn;
  forms::tbutton* OutputBtn;
  forms::tedit* inputfn;
  forms::tbutton* InputBtn;
  forms::tedit* pNmats;
  forms::tedit* pNrows;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void run();
  fixedcolumnmarginalssettings settings() const;
};

TFixedColumnMarginalsDlg& fixedcolumnmarginalsform();

}  // namespace vt
