#pragma once
// The dialog of xexport2metis.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/xexport2metis.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TAskExport2Metis : public Taskparamvtform {
 public:
  TAskExport2Metis();
  forms::tcombobox* TypeOfDataFrm;
};

}  // namespace vt
