#pragma once
// The two dialogs of xcomparedensities.h, made for each run.
#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/density/xcomparedensities.h"

namespace vt {

class Tcomparedensitiespaireddlg : public forms::tform {
 public:
  Tcomparedensitiespaireddlg();
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Inputfn2;
  forms::tbutton* SpeedButton2;
  forms::tedit* nsdlg;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class Tcomparedensitydlg : public forms::tform {
 public:
  Tcomparedensitydlg();
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton1;
  forms::tedit* nsdlg;
  forms::tedit* paramdlg;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
