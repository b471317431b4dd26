#pragma once
// The dialog of xblockimage.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xblockimage.h"

namespace vt {

class TBlockImageDlg : public forms::tform {
 public:
  TBlockImageDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* RowB;
  forms::tbutton* RowBBtn;
  forms::tedit* ColB;
  forms::tbutton* ColBBtn;
  forms::tcombobox* Method;
  forms::tcombobox* Diagonals;
  forms::tedit* RedDs;
  forms::tbutton* RedDsBtn;
  forms::tedit* PreDs;
  forms::tbutton* PreDsBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();  // refuses a method text that names none
};

}  // namespace vt
