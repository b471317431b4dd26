#pragma once
// The dialog of vt_networkhomophily.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_networkhomophily.h"

namespace vt {

class TNetworkHomophily : public forms::tform {
 public:
  TNetworkHomophily();
  forms::tgroupbox* InputFilesGroup;
  forms::tlabelededit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabelededit* RowFn;
  forms::tbutton* RowSpeedButton;
  forms::tcombobox* RowDim;
  forms::tcombobox* RowLabels;
  forms::tlabel* ValidLabel;
  forms::tlistbox* Valid;  // a selected item is a checked group
  forms::tgroupbox* OutputFilesGroup;
  forms::tlabelededit* HomFn;
  forms::tbutton* SpeedButton1;
  forms::tgroupbox* OptionsGroup;
  forms::tcheckbox* Diagonal;
  forms::tradiobutton* ValuedBtn;
  forms::tradiobutton* RadioButton2;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // The partition read by the dialog: codes 1..k per node, the value of
  // each code and the group sizes.
  tivec partition, translation, frequencies;
  // Why the chosen row or column is no partition (a missing or fractional
  // code), said once when OK is pressed; empty when it was read.
  std::string partitionrefusal;

  void InputFnChange();    // HomFn := the input's bare name + "-homophily"
  void RowFnChange();      // the row or column labels of the partition dataset
  void RowLabelsChange();  // reads the partition and lists its groups, all checked
  void OKBtnClick();
  homophilysettings settings() const;
  // Log, compute, print and save; true when the scores were saved.
  bool run();
};

TNetworkHomophily& networkhomophilyform();

}  // namespace vt
