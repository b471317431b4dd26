#pragma once
// The dialog of xexportdl.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/xexportdl.h"

namespace vt {

class TExportRawDLDlg : public forms::tform {
 public:
  TExportRawDLDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* MatrixFormat;
  forms::tcombobox* Diagonal;
  forms::tcombobox* model;
  forms::tedit* pcutoff;
  forms::tedit* DecPlaces;
  forms::tedit* FieldWidth;
  forms::tcombobox* Space;
  forms::tedit* PageWidth;
  forms::tcombobox* EmbedRows;
  forms::tcombobox* EmbedCols;
  forms::tcombobox* EmbedMats;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  int helpcontext = 0;

  // OK only when every box converts and the format has a writer.
  void OKBtnClick();
  // A dataset named: the output becomes its name with ".txt", and the cutoff is proposed.
  void InputFnChange();
  void SpeedButton1Click();
  void SpeedButton2Click();
  // The cutoff box from the dataset's values: "1.5E-45" with negative
  // values, else "1.0" with values above 1, else "0.0003"; "0" when it does
  // not load.
  void setpcutoff();
};

}  // namespace vt
