#pragma once
// The dialogs of xcontingency.h, made and freed by each run.
#include "core/general/ucommon.h"
#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

// One attribute.
class Tloglinear1dlg : public forms::tform {
 public:
  Tloglinear1dlg();
  forms::tgroupbox* SettingsGroup;
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton1;
  forms::tedit* rpfn;
  forms::tbutton* SpeedButton3;
  forms::tcombobox* pmodel;
  forms::tedit* pnumperms;
  forms::tedit* pseed;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton2;
  forms::tedit* pexpfn;
  forms::tbutton* SpeedButton4;
  forms::tedit* pratfn;
  forms::tbutton* SpeedButton5;
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;

  void OkBtnClick();
  void SpeedButton3Click();
};

// Two attributes: the base form's Inputfn holds the network and Outputfn
// the observed table.
class TTwoAttribLoglinAssocDlg : public Taskparameters2dlg {
 public:
  TTwoAttribLoglinAssocDlg();
  forms::tedit* prfn;
  forms::tbutton* SpeedButton3;
  forms::tedit* pcfn;
  forms::tbutton* SpeedButton4;
  forms::tcombobox* pmodel;
  forms::tedit* pnumperms;
  forms::tedit* pseed;
  forms::tedit* pexpfn;
  forms::tbutton* SpeedButton2;
  forms::tedit* pratfn;
  forms::tbutton* SpeedButton1;

  void OutputfnSpeedButtonClick() override;
};

// The dialogs to the settings; true to run, false on Cancel.
bool askrelationalcontingency();
bool askrctsymmetric2attrib();

}  // namespace vt
