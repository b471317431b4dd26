#pragma once
// The dialog of xcloseness.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/xcloseness.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class Taskcloseness : public Taskparamvtform {
 public:
  Taskcloseness();
  void OkBtnClick() override;
  forms::tcombobox* MethodFrm;
  forms::tedit* gradient;
};

}  // namespace vt
