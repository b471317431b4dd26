#pragma once
// The dialog of ximportraw.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/ximportraw.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TImportRawDlg : public Taskparameters0dlg {
 public:
  TImportRawDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputFn;
  forms::tcombobox* OutputType;
  forms::tedit* nrf;
  forms::tedit* ncf;
  forms::topendialog* OpenTextDialog;
  // OK only with counts that are integers.
  void OkBtnClick() override;
};
void runimportraw();

class TImportRawMatrix : public forms::tform {
 public:
  TImportRawMatrix();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tedit* Rows;
  forms::tedit* Cols;
  forms::tedit* Mats;
  std::vector<forms::tcheckbox*> Separators;
  forms::topendialog* OpenTextDialog;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  importrawmatrixsettings settings() const;
  // The first line split as the run splits the file: its field count into
  // both dimension boxes.
  void getdimensions();
};
TImportRawMatrix& importrawmatrixform();

}  // namespace vt
