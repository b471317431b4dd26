#pragma once
// The dialogs of the cluster diagrams: the dataset to draw, and the bitmap
// to review.
#include <memory>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

// One file name with its browse button, and OK, Cancel and Help.
class tdendrofiledlg : public forms::tform {
 public:
  forms::tlabel* Label9;
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* BitBtn1;  // Help
  void OKBtnClick();
  void CancelBtnClick();
  virtual void InputFnDblClick() = 0;
  void SpeedButton2Click() { InputFnDblClick(); }

 protected:
  tdendrofiledlg(const std::string& classname, const std::string& caption, const std::string& label, int help);
};

class TDendrogramDlg : public tdendrofiledlg {
 public:
  TDendrogramDlg();
  void InputFnDblClick() override;  // the shared "open dataset" dialog
};

class TReloadDendrogramDlg : public tdendrofiledlg {
 public:
  TReloadDendrogramDlg();
  std::unique_ptr<forms::topendialog> OpenDialog1;
  void InputFnDblClick() override;
};

}  // namespace vt
