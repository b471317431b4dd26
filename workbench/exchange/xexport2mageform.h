#pragma once
// The dialog of xexport2mage.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/xexport2mage.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class Taskexp2mage : public Taskparameters0dlg {
 public:
  Taskexp2mage();
  forms::tedit* InputNetFn;
  forms::tedit* InputCoordFn;
  forms::tedit* NodeAtt;
  forms::tedit* BallSizeStr;
  forms::tedit* LineWidthStr;
  forms::tedit* ArrowRadiusStr;
  forms::tedit* ArrowAngleStr;
  forms::tedit* FontSizeStr;
  forms::tedit* OutputFn;
  forms::tcombobox* pLaunch;
};

}  // namespace vt
