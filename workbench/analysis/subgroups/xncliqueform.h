#pragma once
// The dialog of xnclique.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/subgroups/xnclique.h"

namespace vt {

class TNGroupDlg : public forms::tform {
 public:
  TNGroupDlg(const std::string& name, const std::string& caption, bool clan);
  forms::tedit* InputFn;
  forms::tedit* ValueN;
  forms::tedit* MinSize;
  forms::tcombobox* Analyse;
  forms::tedit* OutputClique;
  forms::tedit* OutputCo;
  forms::tedit* OutputPar;
  forms::tcombobox* DiagramType;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* SpeedButton5 = nullptr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TCliqueNDlg : public TNGroupDlg {
 public:
  TCliqueNDlg() : TNGroupDlg("TCliqueNDlg", "N-Clique", false) {}
};
class TNClanDlg : public TNGroupDlg {
 public:
  TNClanDlg() : TNGroupDlg("TNClanDlg", "N-Clan", true) {}
};

}  // namespace vt
