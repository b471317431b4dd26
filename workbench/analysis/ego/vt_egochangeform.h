#pragma once
// The dialogs of vt_egochange.h: their controls, moved into the settings there.
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_egochange.h"

namespace vt {

class TEgonetChange : public forms::tform {
 public:
  TEgonetChange();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* SimpleFn;
  forms::tbutton* SpeedButton5;
  forms::tradiogroup* Ego2Alter;
  forms::tradiogroup* New2Old;
  forms::tcheckbox* IgnoreReflexive;
  forms::tmemo* Memo1;
  forms::tprogressbar* Progress;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the output follows the input: without extension + "-EC"
  void BitBtn1Click();   // runs, then the form closes
  egonetchangesettings settings() const;
};
TEgonetChange& egonetchangeform();

// The rows the three triad dialogs share.
class ttriadchangeform : public forms::tform {
 public:
  ttriadchangeform(const std::string& name, const std::string& caption, bool attribute);
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* attribfn = nullptr;
  forms::tbutton* SpeedButton3 = nullptr;
  forms::tcombobox* ComboBox1 = nullptr;
  forms::tedit* nodelevelfn;
  forms::tbutton* SpeedButton5;
  forms::tedit* networklevelfn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Ego2Alter;
  forms::tradiogroup* New2Old;
  forms::tgroupbox* TriadsGroup = nullptr;  // "Triads to count"
  forms::tcheckbox* CheckBox1 = nullptr;
  forms::tgroupbox* PermTestGroup = nullptr;  // "Permutation Test"
  forms::tcheckbox* IncludePermTest = nullptr;
  forms::tedit* NumPermDesired = nullptr;
  forms::tmemo* Memo1;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  virtual void InputFnChange();
  void attribfnChange();  // "Select Attribute:" and the attribute's column labels
  triadchangesettings triadsettings() const;

 protected:
  // Runs the command inside the form's run, reporting what escapes.
  void runinform(const std::function<void()>& run);
};

class TEgonetUndirTriadChange : public ttriadchangeform {
 public:
  TEgonetUndirTriadChange();
  void InputFnChange() override;  // "-ETCNod" and "-ETCNet"
};
TEgonetUndirTriadChange& egonetundirtriadchangeform();

class TUndirTriadChangeWithAttributes : public ttriadchangeform {
 public:
  TUndirTriadChangeWithAttributes();
};
TUndirTriadChangeWithAttributes& undirtriadchangewithattributesform();

class TTriadChangeWithAttributesPermTest : public ttriadchangeform {
 public:
  TTriadChangeWithAttributesPermTest();
  // Both inputs must exist and the count be a whole number; else the form
  // stays open with the reason.
  void BitBtn1Click();
};
TTriadChangeWithAttributesPermTest& triadchangewithattributespermtestform();

}  // namespace vt
