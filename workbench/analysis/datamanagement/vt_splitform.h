#pragma once
// The dialog of vt_split.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_split.h"

namespace vt {

class TSplitDialog : public forms::tform {
 public:
  TSplitDialog();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* Dims;
  forms::tedit* DimPart;
  forms::tbutton* DimPartBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
