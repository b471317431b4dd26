#pragma once
// Transform > Recode: cell values in given ranges replaced by new values, in
// chosen rows, columns and matrices, written as a dataset of the same shape.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

namespace vt {

// The dialog's last answers, kept for the program run (the schedule stays
// in the kept dialog's memo).
struct recodesettings {
  std::string inputfn;
  std::string outputfn = "Recode";
  std::string rows = "ALL", cols = "ALL", mats = "ALL";
  bool diagonal = false;
};
recodesettings& recodecommandsettings();

// One schedule line: x <= value <= y becomes z (single precision; a bound or
// value that is no number is missing, 1E38).
struct recodeline {
  float x = 0, y = 0, z = 0;
};
// "Values x to y become z" a line; false when a line lacks its six words.
bool readrecodeschedule(const std::vector<std::string>& lines, std::vector<recodeline>& schedule);
// The value v takes: z of the last line whose range holds v, else v.
float recodedvalue(const std::vector<recodeline>& schedule, float v);

// The command: the kept dialog, then one run; each recoded matrix's number
// goes to memo when given.
void runrecode(forms::tmemo* memo);
// The run on the settings and schedule; true when the output was saved.
bool recodedataset(const recodesettings& s, const std::vector<std::string>& schedule, forms::tmemo* memo);

class TRecodeDlg : public forms::tform {
 public:
  TRecodeDlg();
  forms::tpagecontrol* PageControl1;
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
  forms::tmemo* Memo1;  // the recoding schedule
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
