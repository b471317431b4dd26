#pragma once
// The dialogs of vt_sort.h.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_sort.h"

namespace vt {

// Sort by Attribute, made for each run.
class TSortDlg1 : public forms::tform {
 public:
  TSortDlg1();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* DimsReq;
  forms::tcombobox* SortOrder;
  forms::tedit* SortKey;
  forms::tbutton* SortKeyBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TSortAlphabetically : public forms::tform {
 public:
  TSortAlphabetically();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tgroupbox* DimensionsGroup;
  forms::tcheckbox* Rows;
  forms::tcheckbox* Columns;
  forms::tcheckbox* Matrices;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void run();
};

TSortAlphabetically& sortalphabeticallyform();

}  // namespace vt
