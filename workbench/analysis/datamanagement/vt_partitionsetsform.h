#pragma once
// The dialog of vt_partitionsets.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_partitionsets.h"

namespace vt {

class TPartitionDlg : public forms::tform {
 public:
  TPartitionDlg();
  forms::tedit* Input;
  forms::tbutton* InputBtn;
  forms::tedit* Output;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
