#pragma once
// The dialog of xfigurant.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/xfigurant.h"

namespace vt {

class TImportFigurDlg : public forms::tform {
 public:
  TImportFigurDlg();
  forms::tedit* InputFn;
  forms::tedit* OutputNetFn;
  forms::tedit* OutputCoordFn;
  forms::topendialog* OpenFigurantDialog;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TExportFigurDlg : public forms::tform {
 public:
  TExportFigurDlg();
  forms::tedit* OutputFn;
  forms::tedit* InputNetFn;
  forms::tedit* InputCoordFn;
  forms::tedit* NodeAtt;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
