#pragma once
// The dialog of xhierarchical.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/clustering/xhierarchical.h"

namespace vt {

class THierarchicalDlg : public forms::tform {
 public:
  THierarchicalDlg();
  forms::tgroupbox* DataGroup;
  forms::tedit* InputFn;
  forms::tedit* Output;
  forms::tedit* OutputUlt;
  forms::tcombobox* Similarities;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tgroupbox* ParametersGroup;
  forms::tcombobox* WhichMethod;
  forms::tcombobox* DiagramType;
  forms::tedit* pSuppress;
  forms::tcombobox* ComputeUlt;
  forms::tcombobox* ptextdiagramtype;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();     // more than 75 rows: no graphical dendrogram
  void ComputeUltChange();  // "Ultrametric.##h" or "None"
};

}  // namespace vt
