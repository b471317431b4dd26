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
  forms::tedit* rpfn;
  forms::tbutton* rpfnBrowse;
  forms::tedit* NoPerms;
  forms::tcombobox* Diagonal;
  forms::tedit* Seed;

  // The input check, then the boxes in order; a box that is no integer
  // keeps the dialog open with its message.
  void OkBtnClick() override;
  void show(const eiindexsettings& s);
  void read(eiindexsettings& s) const;
};

}  // namespace vt
