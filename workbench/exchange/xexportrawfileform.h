#pragma once
// The dialog of xexportrawfile.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/xexportrawfile.h"

namespace vt {

class TExportRawDataFile : public forms::tform {
 public:
  TExportRawDataFile();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tedit* MissingText;
  forms::tedit* DecimalPlaces;
  forms::tradiogroup* MatrixSep;
  forms::tedit* MatrixSepText;
  forms::tcheckbox* EndOfLine;
  forms::tradiogroup* NumberSep;
  forms::tedit* NumberSepText;
  forms::tradiogroup* FieldWidth;
  forms::tedit* WidthText;
  forms::tbutton* FormatHelp;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  exportrawfilesettings settings() const;
  // "End-of-line marker" on when the matrix separator is "Other" or its box holds text.
  void checkendofline();
};
TExportRawDataFile& exportrawfileform();

}  // namespace vt
