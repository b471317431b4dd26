/*
 * Adds the focal node box, its two helper buttons and the include choice to the input and output
 * boxes of the base dialog.
 */
#pragma once
// The dialog of vt_egonetwork.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_egonetwork.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class Tneighbordlg : public Taskparamvtform {
 public:
  Tneighbordlg();
  forms::tedit* focalnodes;
  forms::tpanel* FocalPanel;
  forms::tbutton* FocalBtn;
  forms::tbutton* FocalL;
  forms::tcombobox* IncludeFocal;
};

}  // namespace vt
