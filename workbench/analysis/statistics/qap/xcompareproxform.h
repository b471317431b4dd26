#pragma once
// The two dialogs of xcompareprox.h, made and freed by each run.
#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TCompareagproxdlg : public Taskparamvtform {
 public:
  explicit TCompareagproxdlg(bool overlap = false);
  bool overlap;
  forms::tcombobox* Diagonal;
  forms::tcombobox* symmetric;
  forms::tedit* Partition;
  forms::tbutton* SpeedButton3;
  forms::tedit* Permutations;

  void SpeedButton3Click();
};

class TCompareOvagproxdlg : public TCompareagproxdlg {
 public:
  TCompareOvagproxdlg() : TCompareagproxdlg(true) {}
};

}  // namespace vt
