#pragma once
// The dialog of ximportmultipledl.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/ximportmultipledl.h"

namespace vt {

class Timportmultipledl : public forms::tform {
 public:
  Timportmultipledl();
  forms::tgroupbox* GroupBox1;
  forms::tmemo* Memo1;
  forms::tedit* Edit1;
  forms::tbutton* AddButton;
  forms::tbutton* Button1;
  forms::tgroupbox* GroupBox2;
  forms::tradiogroup* RadioGroup1;
  forms::tlabel* Label1;
  forms::tedit* poutput;
  forms::tbutton* outputbrowsebutton;
  forms::tbutton* OkButton;
  forms::tbutton* BitBtn3;
  forms::tbutton* BitBtn4;

  void FormActivate();
  void RadioGroup1Click();
  void AddButtonClick();
  void Button1Click();
  void outputbrowsebuttonClick();
  void OkButtonClick();
  // The memo's lines that name a file.
  std::vector<std::string> files() const;
};

// The form of the command, made at its first use and kept with its answers.
Timportmultipledl& importmultipledlform();

}  // namespace vt
