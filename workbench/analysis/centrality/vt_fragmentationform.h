#pragma once
// The forms of vt_fragmentation.h: the command's form and the older dialog
// that no menu shows.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_fragmentation.h"

namespace vt {

class TFragmentationCentrality : public forms::tform {
 public:
  TFragmentationCentrality();
  forms::tedit* InputFn;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Method;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();  // runs, then the form closes
  fragmentationsettings settings() const;
};

class Tfragmentationcentralitydlg : public forms::tform {
 public:
  Tfragmentationcentralitydlg();
  forms::tedit* InputFn;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* Measure;
  forms::tradiobutton* Binary;
  forms::tradiobutton* Valued;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
};

TFragmentationCentrality& fragmentationcentralityform();
Tfragmentationcentralitydlg& fragmentationcentralitydlg();

}  // namespace vt
