#pragma once
// The dialog of xhierarchicalreduction.h, made on each run.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xhierarchicalreduction.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class Taskhierbet : public Taskparamvtform {
 public:
  Taskhierbet();
  forms::tedit* partfnfrm;
  forms::tbutton* partfnfrmBrowse;
};

}  // namespace vt
