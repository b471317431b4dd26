#pragma once
// The forms of vt_betweendatasets.h: their controls, moved to the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_betweendatasets.h"

namespace vt {

class Tbetweendatasetaggregations : public forms::tform {
 public:
  Tbetweendatasetaggregations();
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tbutton* ClearBtn;
  forms::tcombobox* pOperation;
  forms::tedit* pOutputfn;
  forms::tbutton* OutputBtn;
  forms::tcheckbox* pBooleanMath;
  forms::tcheckbox* pdiagonal;
  forms::tcheckbox* pMissing;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void proposeoutput();
  void BitBtn1Click();
};
Tbetweendatasetaggregations& betweenaggregationsform();

class Tbetweendatasetcombinationsdlg : public forms::tform {
 public:
  Tbetweendatasetcombinationsdlg();
  forms::tcheckbox* pCondition[3];
  forms::tedit* pRelation[3];
  forms::tbutton* RelationBtn[3];
  forms::tcombobox* pOperator[3];
  forms::tedit* pValue[3];
  forms::tcombobox* pBoolean[2];
  forms::tedit* pThenValue;
  forms::tedit* pElseValue;
  forms::tedit* Outputfn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void BitBtn1Click();
};
Tbetweendatasetcombinationsdlg& booleancombinationsform();

}  // namespace vt
