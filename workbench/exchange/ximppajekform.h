#pragma once
// The dialog of ximppajek.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/ximppajek.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TImportPajekDlg : public Taskparameters0dlg {
 public:
  TImportPajekDlg();
  forms::tedit* pifn;
  forms::tedit* Outputfn;
  forms::tedit* pcfn;
  // OK only once the input file exists.
  void OkBtnClick() override;
};

// The conversion of Pajek project files has no behaviour yet: OK runs the
// empty run, and no menu item shows the form.
class TConvertPajToVtr : public Taskparameters0dlg {
 public:
  TConvertPajToVtr();
  forms::tedit* InputFn;
  forms::tedit* OutputAttribFn;
  forms::tedit* OutputNetFn;
  void OkBtnClick() override { run(); }
  void run() {}
  void loadtostringgrid() {}
};

}  // namespace vt
