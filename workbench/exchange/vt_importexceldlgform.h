#pragma once
// The dialog of vt_importexceldlg.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/vt_importexceldlg.h"

namespace vt {

class TImportExcelDlg : public forms::tform {
 public:
  TImportExcelDlg();
  forms::tradiogroup* FormatGroup;
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcheckbox* ColLabels;
  forms::tcheckbox* RelLabels;
  forms::tcheckbox* RowLabels;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::topendialog* OpenExcelDialog;
  void InputFnExit();
  void browseinput();
  void OKBtnClick();
};
TImportExcelDlg& importexcelform();

class TExport2ExcelDlg : public forms::tform {
 public:
  TExport2ExcelDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tsavedialog* SaveExcelDialog;
  void OKBtnClick();
};
TExport2ExcelDlg& export2excelform();

}  // namespace vt
