#pragma once
// The dialog of vt_eiindex.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/analysis/cohesion/vt_eiindex.h"

namespace vt {

class TEiIndexDialog : public Taskparamvtform {
 public:
  TEiIndexDialog();
  forms::tlabel* Label3;
  forms::tedit* rpfn;
  forms::tbutton* SpeedButton3;
  forms::tlabel* Label4;
  forms::tedit* NoPerms;
  forms::tlabel* Label5;
  forms::tcombobox* Diagonal;
  forms::tlabel* Label6;
  forms::tedit* Seed;

  // The input check, then the boxes in order; a box that is no integer
  // keeps the dialog open with its message.
  void OkBtnClick() override;
  void show(const eiindexsettings& s);
  void read(eiindexsettings& s) const;
};

}  // namespace vt
