#pragma once
// The form of vt_egonethomophily.h; OK runs and the form stays open.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattributeform.h"
#include "workbench/analysis/ego/vt_egonethomophily.h"

namespace vt {

class TEgoNetHomophily : public tegoattributeform {
 public:
  TEgoNetHomophily();
  forms::tradiogroup* DataType;
};

TEgoNetHomophily& egonethomophilyform();

}  // namespace vt
