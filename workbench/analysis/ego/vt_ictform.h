#pragma once
// The dialogs of vt_ict.h. OK runs when the network's header exists; a
// refused input keeps the form open, a finished run closes it.
#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattributeform.h"
#include "workbench/analysis/ego/vt_ict.h"

namespace vt {

// The controls both dialogs share.
class tictform : public forms::tform {
 public:
  forms::tlabelededit* InputNetFn;
  forms::tbutton* SpeedButton1;
  egoattributepicker attribute;  // InputAttrFn, Dimension, DimensionValue; SpeedButton2
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* ProcessToModel;
  forms::tradiogroup* TiesToModel;
  forms::tcheckbox* CountNonChanges = nullptr;
  forms::tlabelededit* constantk = nullptr;
  forms::tprogressbar* Progress = nullptr;
  forms::tbutton* OKBtn = nullptr;
  forms::tbutton* CancelBtn = nullptr;
  forms::tbutton* HelpBtn = nullptr;

  void InputNetFnChange();  // output := network's bare name + suffix
  ictsettings commonsettings() const;

 protected:
  tictform(const std::string& name, const std::string& caption, const std::string& networkcaption, std::string suffix);
  // The count box, the k box, the bar and the buttons, after the form's own controls.
  void finish(const std::function<bool()>& run);

 private:
  std::string suffix_;
};

class TICT : public tictform {
 public:
  TICT();
  forms::tlistbox* Parameters;
  ictsettings settings() const;
};
TICT& ictform();

class TIndividualChangeSimulator : public tictform {
 public:
  TIndividualChangeSimulator();
  forms::tmemo* paramvalues;
  ictsimsettings settings() const;
};
TIndividualChangeSimulator& individualchangesimulatorform();

}  // namespace vt
