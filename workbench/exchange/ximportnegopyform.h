#pragma once
// The dialog of ximportnegopy.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/ximportnegopy.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TImportNegopyDlg : public Taskparameters0dlg {
 public:
  TImportNegopyDlg();
  forms::tedit* InputFn;
  forms::tedit* Inputlfn;
  forms::tedit* OutputFn;
  forms::tedit* Nrelstr;
  forms::topendialog* OpenNegopyDialog;
  // OK only with a relation count that is an integer.
  void OkBtnClick() override;
};

}  // namespace vt
