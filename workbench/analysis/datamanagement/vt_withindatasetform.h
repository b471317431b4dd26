#pragma once
// The forms of vt_withindataset.h: their controls, moved to the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_withindataset.h"

namespace vt {

class Twithindatasetaggregations : public forms::tform {
 public:
  Twithindatasetaggregations();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* WhichDim;
  forms::tcombobox* pOperation;
  forms::tcombobox* Diagonal;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  bool twoway = true;
  // The remembered break-out of each list.
  int choice2way = 1, choice3way = 4;

  // The input's matrix count picks the list WhichDim shows.
  void checkinput();
  void OKBtnClick();
};
Twithindatasetaggregations& withinaggregationsform();

class Twithindatasettransformations : public forms::tform {
 public:
  Twithindatasettransformations();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tlistbox* CheckListBox1;
  forms::tradiogroup* RadioGroup1;
  forms::tedit* constant1;
  forms::tedit* constant2;
  forms::tedit* Constant3;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
};
Twithindatasettransformations& withintransformationsform();

}  // namespace vt
