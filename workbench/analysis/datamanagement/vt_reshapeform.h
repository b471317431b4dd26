#pragma once
// The dialog of vt_reshape.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_reshape.h"

namespace vt {

class TReshapeDlg : public forms::tform {
 public:
  TReshapeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Rows;
  forms::tedit* Cols;
  forms::tedit* Mats;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // The three boxes := the sizes of the input's header; false when it cannot be read.
  bool showsizes();
};

}  // namespace vt
