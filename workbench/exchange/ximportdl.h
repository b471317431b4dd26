#pragma once
// Data > Import text file > DL: one DL text file into a dataset, with a log
// of the run and of the defaults the header applied.
//
// Every matrix is read before anything is written, so the header and the
// data file always agree on the sizes, and a run that fails (a header or
// data problem, data that end before the declared matrices are complete)
// writes no dataset at all; an older dataset of that name stays whole.
#include <cstdint>
#include <string>

#include "core/ucommon.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

// Output cell types: 1 "Byte", 2 "Smallint", 3 "Real"; any other "Unknown".
std::string dltypename(std::int32_t code);
// By the first letter in either case: b 1, s 2, r 3, anything else 0.
std::int32_t dltypecode(const std::string& name);

// The command's answers; they persist from one run to the next.
struct importdlsettings {
  std::string inputfn;               // the DL file last imported
  std::int32_t outputtype = 3;       // Real
  std::string outputfn = "Dataset";  // the dataset last written
};
extern importdlsettings importdl;

class TImportdldlg : public forms::tform {
 public:
  TImportdldlg();
  forms::tlabel* Label7;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* Label1;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tlabel* Label2;
  forms::tcombobox* OutputType;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::topendialog* OpenDialog1;

  void OKBtnClick();      // OK only when the input file exists
  void InputFnChange();   // output := the input's bare name
  void InputFnExit();     // the same, or with full path names the input path without extension
  void SpeedButton1Click();
  void SpeedButton2Click();
};

// The dialog: 0 OK (the settings hold the answers), 1 cancelled or no input file.
smallint askimportdl();
// Everything after the dialog, from the settings; progress lines go to memo
// when there is one. 0 when the dataset was written (it becomes lastoutput),
// else 11 header, 22 header file not saved, 33 data.
smallint importdlfile(forms::tmemo* memo);
// askimportdl, then importdlfile.
void runimportdl(forms::tmemo* memo);

}  // namespace vt
