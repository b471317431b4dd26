#pragma once
// The dialog of xexport2pajek.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/xexport2pajek.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TAskExport2Pajek : public Taskparameters0dlg {
 public:
  TAskExport2Pajek();
  forms::tedit* InputNetFn;
  forms::tedit* InputCoordFn;
  forms::tedit* InputAttribFnFrm;
  forms::tedit* dichvalfrm;
  forms::tcombobox* DelIsolatesFrm;
  forms::tedit* OutputFn;
  forms::tedit* OutputAttribFrm;
  forms::tcombobox* pLaunch;
};

class TAskExportClu2Pajek : public Taskparameters0dlg {
 public:
  TAskExportClu2Pajek();
  forms::tedit* InputNetFn;
  forms::tedit* pDecimals;
  forms::tedit* OutputFn;
};

}  // namespace vt
