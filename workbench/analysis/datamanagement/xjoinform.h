#pragma once
// The dialog of xjoin.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xjoin.h"

namespace vt {

class TJoinDialog : public forms::tform {
 public:
  TJoinDialog();
  forms::tlabel* FolderLabel;
  forms::tedit* Folder;  // the folder shown; its datasets fill SrcList
  forms::tlabel* SrcLabel;
  forms::tlistbox* SrcList;
  forms::tlabel* DstLabel;
  forms::tlistbox* DstList;
  forms::tbutton* IncludeBtn;  // ">"
  forms::tbutton* IncAllBtn;   // ">>"
  forms::tbutton* ExcludeBtn;  // "<"
  forms::tbutton* ExAllBtn;    // "<<"
  forms::tlabel* DestLabel;
  forms::tedit* DestFilename;
  forms::tbutton* DestBtn;
  forms::tradiogroup* DimsToJoin;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FolderChange();  // refills the available files
  void movefiles(forms::tlistbox& from, forms::tlistbox& to, bool all);
  void setbuttons();
  void OKBtnClick();  // refuses an empty selection or destination
};

}  // namespace vt
