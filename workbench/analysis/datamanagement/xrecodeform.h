#pragma once
// The dialog of xrecode.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xrecode.h"

namespace vt {

// The command: the kept dialog, then one run; each recoded matrix's number
// goes to memo when given.
void runrecode(forms::tmemo* memo);
// The run on the settings and schedule; true when the output was saved.
bool recodedataset(const recodesettings& s, const std::vector<std::string>& schedule, forms::tmemo* memo);

class TRecodeDlg : public forms::tform {
 public:
  TRecodeDlg();
  forms::tpagecontrol* Tabs;
  forms::ttabsheet* FilesTab;
  forms::ttabsheet* RecodeTab;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* Rows;
  forms::tbutton* RowsBtn;
  forms::tbutton* RowsL;
  forms::tedit* Cols;
  forms::tbutton* ColsBtn;
  forms::tbutton* ColsL;
  forms::tedit* Mats;
  forms::tbutton* MatsBtn;
  forms::tbutton* MatsL;
  forms::tcombobox* Diagonal;
  forms::tedit* Outputfn;
  forms::tbutton* OutputBtn;
  forms::tmemo* ScheduleMemo;  // the recoding schedule
  forms::tedit* x1;
  forms::tedit* y1;
  forms::tedit* z1;
  forms::tbutton* AddBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  bool recodevisited = false;

  void FormActivate();
  void runupdate();   // Add
  void OKBtnClick();  // refuses an unvisited Recode tab or an empty schedule
};

// The one dialog, made at the first call and kept with its schedule.
TRecodeDlg& recodeform();

}  // namespace vt
