#pragma once
// The dialogs of the cluster diagrams: the dataset to draw, and the bitmap
// to review.
#include <memory>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

class TDendrogramDlg : public forms::tform {
 public:
  TDendrogramDlg();
  forms::tlabel* Label9;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* BitBtn1;  // Help
  void OKBtnClick();
  void CancelBtnClick();
  void InputFnDblClick();
  void SpeedButton2Click() { InputFnDblClick(); }
};

class TReloadDendrogramDlg : public forms::tform {
 public:
  TReloadDendrogramDlg();
  forms::tlabel* Label9;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* BitBtn1;  // Help
  std::unique_ptr<forms::topendialog> OpenDialog1;
  void OKBtnClick();
  void CancelBtnClick();
  void InputFnDblClick();
  void SpeedButton2Click() { InputFnDblClick(); }
};

}  // namespace vt
