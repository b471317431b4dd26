#pragma once
// The base parameter dialogs: input and output dataset boxes with browse
// buttons, OK with the input check, Cancel and Help. Command dialogs derive
// from one of them, pass their class name and caption, and add controls.
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/formrows.h"

namespace vt {

// The input check of OK: true when the header of the dataset that text names
// exists; otherwise "Dataset <text> does not exist." (a blank text:
// blanknamemessage("input dataset")) and the form's modal result goes back
// to none, so the dialog stays open.
bool checkinputfn(forms::tform& form, const std::string& text);

// Blank names are refused, as no dataset or file may be named by nothing:
// true when the box holds more than blanks (or is hidden or disabled, so
// no one could fill it); otherwise the error box
// blanknamemessage(what), the box takes the focus and the form's modal
// result goes back to none, so the dialog stays open with what was typed.
// what: "input dataset", "output dataset", "input file", ...
bool checknamegiven(forms::tform& form, forms::tedit& box, const std::string& what);
// "ERROR: The <what> name is blank."
std::string blanknamemessage(const std::string& what);
// A dataset or file name box wide enough for a typical path (the rows'
// own widening, platform/forms/formrows.h).
using forms::widennamebox;

// Where Help leads; the help service installs itself here. Until then a
// scripted run records "help <context>" and an interactive one does nothing.
extern std::function<void(int context)> helphandler;
void showhelpcontext(int context);

class Taskparamvtform : public forms::tform {
 public:
  explicit Taskparamvtform(std::string classname = "Taskparamvtform", const std::string& caption = {});
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tgroupbox* GroupBox1;
  forms::tlabel* Label1;
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton1;
  forms::tlabel* Label2;
  forms::tedit* Outputfn;
  forms::tbutton* SpeedButton2;
  int helpcontext = 0;

  virtual void OkBtnClick();
  virtual void CancelBtnClick() {}
  virtual void HelpBtnClick() { showhelpcontext(helpcontext); }
  virtual void SpeedButton1Click();
  virtual void SpeedButton2Click();
  virtual void InputfnDblClick() { SpeedButton1Click(); }
  virtual void OutputfnDblClick() { SpeedButton2Click(); }
};

// Taskparamvtform without the output row.
class Taskparametersdlg : public forms::tform {
 public:
  explicit Taskparametersdlg(std::string classname = "Taskparametersdlg", const std::string& caption = {});
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tgroupbox* GroupBox1;
  forms::tlabel* Label1;
  forms::tedit* Inputfn;
  forms::tbutton* SpeedButton1;
  int helpcontext = 0;

  virtual void OkBtnClick();
  virtual void CancelBtnClick() {}
  virtual void HelpBtnClick() { showhelpcontext(helpcontext); }
  virtual void SpeedButton1Click();
  virtual void InputfnDblClick() { SpeedButton1Click(); }
};

// The buttons and an empty "Parameters" group (a grid of three columns);
// OK checks nothing.
class Taskparameters0dlg : public forms::tform {
 public:
  explicit Taskparameters0dlg(std::string classname = "Taskparameters0dlg", const std::string& caption = {});
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tgroupbox* GroupBox1;
  int helpcontext = 0;

  virtual void OkBtnClick() {}
  virtual void CancelBtnClick() {}
  virtual void HelpBtnClick() { showhelpcontext(helpcontext); }
};

// Adds the input row, focused at open, and the input check.
class Taskparameters1dlg : public Taskparameters0dlg {
 public:
  explicit Taskparameters1dlg(std::string classname = "Taskparameters1dlg", const std::string& caption = {});
  forms::tlabel* Label1;
  forms::tedit* Inputfn;
  forms::tbutton* InputfnSpeedButton;

  void OkBtnClick() override;
  virtual void InputfnSpeedButtonClick();
  virtual void InputfnDblClick() { InputfnSpeedButtonClick(); }
};

// Adds the output row; the output name is checked only for being blank.
class Taskparameters2dlg : public Taskparameters1dlg {
 public:
  explicit Taskparameters2dlg(std::string classname = "Taskparameters2dlg", const std::string& caption = {});
  forms::tlabel* Label2;
  forms::tedit* Outputfn;
  forms::tbutton* OutputfnSpeedButton;

  void OkBtnClick() override;

  virtual void OutputfnSpeedButtonClick();
  virtual void OutputfnDblClick() { OutputfnSpeedButtonClick(); }
};

// The output name follows the input plus Suffix while the user is not in the
// output box. The text "inputfn" passes the input check; blank names do not.
class TAskParametersForm : public forms::tform {
 public:
  explicit TAskParametersForm(std::string classname = "TAskParametersForm", const std::string& caption = "Parameters");
  forms::tlabel* Label1;
  forms::tedit* Inputfn;
  forms::tbutton* InputfnSpeedButton1;
  forms::tlabel* Label2;
  forms::tedit* Outputfn;
  forms::tbutton* OutputfnSpeedButton2;
  forms::tedit* Suffix;  // hidden; the descendant's suffix, such as "-diss"
  forms::tbutton* OutputMode;
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  bool usersetofn = false;
  int helpcontext = 0;

  virtual void OkBtnClick();
  virtual void CancelBtnClick() {}
  virtual void HelpBtnClick() { showhelpcontext(helpcontext); }
  virtual void InputfnSpeedButton1Click();
  virtual void OutputfnSpeedButton2Click();
  virtual void InputfnChange();
  virtual void OutputfnEnter() { usersetofn = true; }
  virtual void OutputfnExit() { usersetofn = false; }
  virtual void OutputModeClick();  // "Default", "Auto", "Blank", "Default", ...
  virtual void FormCreate();
  virtual void FormActivate() { InputfnChange(); }
};

// The ask routine of the older commands, around one of these dialogs:
// fillfilenames puts the remembered names into the boxes (the input through
// showdefaultfn with "no filename given", the output through showoutputfn);
// askmodal shows the dialog and answers false on Cancel;
// keepfilenames, after OK, takes the boxes' texts back, the output through
// datafolderfn. A cancelled run calls no keepfilenames, so its answers stay.
void fillfilenames(forms::tedit& inputfn, const std::string& lastinput, forms::tedit* outputfn,
                   const std::string& lastoutputname);
bool askmodal(forms::tform& dialog);
void keepfilenames(const forms::tedit& inputfn, std::string& lastinput, const forms::tedit* outputfn,
                   std::string* lastoutputname);

}  // namespace vt
