#pragma once
// The dialog of xattribute.h: its controls, moved to and from the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xattribute.h"

namespace vt {

class TAttributeDlg : public forms::tform {
 public:
  TAttributeDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* RowCol;
  forms::tcombobox* WhichRowCol;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tradiogroup* Method;
  forms::tmemo* NoteMemo;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // The labels of the input's columns or rows into WhichRowCol, the first
  // selected; nothing while the input has no header.
  void filllabels();
  void proposeoutput();
};

}  // namespace vt
