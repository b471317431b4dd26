#pragma once
// The dialog of vt_transitivize.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_transitivize.h"

namespace vt {

class TTransitivize : public forms::tform {
 public:
  TTransitivize();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
  transitivizesettings settings() const;
};

TTransitivize& transitivizeform();

}  // namespace vt
