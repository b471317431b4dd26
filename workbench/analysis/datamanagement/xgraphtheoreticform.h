#pragma once
// The dialogs of xgraphtheoretic.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xgraphtheoretic.h"

namespace vt {

class TBipartiteDlg : public forms::tform {
 public:
  TBipartiteDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tedit* fvalue;
  forms::tcombobox* SymStr;
  forms::tedit* rPrefix;
  forms::tedit* cPrefix;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TSemigroupsDlg : public forms::tform {
 public:
  TSemigroupsDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* Save;
  forms::tedit* OutputMult;
  forms::tbutton* OutputMultBtn;
  forms::tedit* OutputSemi;
  forms::tbutton* OutputSemiBtn;
  forms::tedit* MaxLen;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
