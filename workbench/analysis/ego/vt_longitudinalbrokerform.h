#pragma once
// The dialogs of vt_longitudinalbroker.h; OK runs, then the form closes.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/vt_longitudinalbroker.h"

namespace vt {

class THonestBrokerLong : public forms::tform {
 public:
  THonestBrokerLong();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* SimpleFn;
  forms::tbutton* SpeedButton5;
  forms::tedit* DetailedFn;
  forms::tbutton* SpeedButton2;
  forms::tcheckbox* EgoTrust;
  forms::tmemo* Memo1;
  forms::tprogressbar* Progress;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  void InputFnChange();  // the outputs follow the input: -SimpHBI, -DetHBI
  void BitBtn1Click();
  honestbrokerlongsettings settings() const;
};
THonestBrokerLong& honestbrokerlongform();

class TBrokerageElasticity : public forms::tform {
 public:
  TBrokerageElasticity();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Addfn;
  forms::tbutton* SpeedButton5;
  forms::tedit* DropFn;
  forms::tbutton* SpeedButton3;
  forms::tedit* NodeFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Ego2Alter;
  forms::tradiogroup* New2Old;
  forms::tradiogroup* Measure;
  forms::tmemo* Memo1;
  forms::tprogressbar* Progress;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  forms::tbutton* BitBtn3;

  void InputFnChange();  // the outputs follow the input: -beAdd, -beDrop, -beNode
  void BitBtn1Click();
  brokerageelasticitysettings settings() const;
};
TBrokerageElasticity& brokerageelasticityform();

}  // namespace vt
