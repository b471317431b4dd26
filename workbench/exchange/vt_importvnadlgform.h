#pragma once
// The dialog of vt_importvnadlg.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/vt_importvnadlg.h"

namespace vt {

class TImportVnaDlg : public forms::tform {
 public:
  TImportVnaDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcheckbox* NetCheck;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcheckbox* AttrCheck;
  forms::tedit* afn;
  forms::tbutton* afnBtn;
  forms::tedit* pMissingValueCode;
  forms::tradiogroup* AbsentGroup;
  forms::tmemo* ProgressMemo;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::topendialog* OpenVnaDialog;
  importvnasettings settings() const;
};
TImportVnaDlg& importvnaform();

}  // namespace vt
