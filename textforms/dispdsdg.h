#pragma once
// Data > Display: the dialog "Display Datasets" and the command routine. The
// menu command runs displaydataset("") (the dialog asks), the start-up with
// a dataset on the command line displaydataset(name) (no dialog: every row
// and column, the "ColumnWidth" and "Decimals" settings).
#include <string>

#include "core/general/ucommon.h"
#include "platform/forms/controls.h"

namespace vt {

class TDisplayDatasetsDlg : public forms::tform {
 public:
  TDisplayDatasetsDlg();
  forms::tedit* DispDSFilename;
  forms::tedit* DispDSWidth;
  forms::tedit* DispDSDecimals;
  forms::tedit* DispDSZerosAs;
  forms::tedit* DispDSRows;
  forms::tedit* DispDSCols;
  forms::tedit* DispDSRowBlocking;
  forms::tedit* DispDSColBlocking;
  forms::tedit* ScaleStr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tbutton* SpeedButton1;  // "..." beside the file name
  forms::tbutton* SpeedButton2;  // row blocking
  forms::tbutton* SpeedButton3;  // column blocking
  forms::tbutton* SpeedRows;
  forms::tbutton* SpeedButton4;  // columns
  forms::tbutton* SpeedRow;      // "L" beside the rows
  forms::tbutton* SpeedButton5;  // "L" beside the columns

  void FormActivate();
  void FormClose();
  // Closes with OK only for a named dataset whose header exists and a scale
  // factor that is a number; otherwise says what is wrong and stays open.
  void OKBtnClick();
  void CancelBtnClick();
  void DispDSFilenameDblClick();
  void DispDSRowBlockingDblClick();
  void DispDSColBlockingDblClick();
  void DispDSRowsDblClick();
  void DispDSColsDblClick();
  void SpeedRowClick();
  void SpeedButton5Click();
};

// Shows the dialog filled from displaysettings; on OK the settings take the
// answers. 0, or 1 when cancelled.
smallint displaydatasetdialog();
// The command: the dialog when name is empty, else the start-up defaults.
void displaydataset(const std::string& name);

}  // namespace vt
