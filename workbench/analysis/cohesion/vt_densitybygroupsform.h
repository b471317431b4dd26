#pragma once
// The dialog of vt_densitybygroups.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/cohesion/vt_densitybygroups.h"

namespace vt {

class TNetworkDensityByGroups : public forms::tform {
 public:
  TNetworkDensityByGroups();
  forms::tlabel* InputFnLabel;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* RowFnLabel;
  forms::tedit* RowFn;
  forms::tbutton* RowSpeedButton;
  forms::tbutton* SpeedButton2;  // "C"
  forms::tbutton* SpeedButton4;  // "I"
  forms::tcombobox* RowDim;
  forms::tcombobox* RowLabels;
  forms::tbutton* Button2;
  forms::tlabel* ColFnLabel;
  forms::tedit* ColFn;
  forms::tbutton* ColumnSpeedButton;
  forms::tbutton* SpeedButton5;  // "C"
  forms::tbutton* SpeedButton6;  // "I"
  forms::tcombobox* ColDim;
  forms::tcombobox* ColLabels;
  forms::tbutton* Button4;
  forms::tlabelededit* Prefix;
  forms::tcheckbox* Diagonal;
  forms::tbutton* Button1;  // "Select groups", hidden
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  // Value labels, kept for the life of the program; replaced only by a load.
  std::vector<std::string> rowvaluelabels, colvaluelabels;

  void FormActivate();
  void InputFnChange();
  void RowFnChange();
  void ColFnChange();
  void refillrowlabels();
  void refillcollabels();
  void loadvaluelabels(bool rows);
  void OKBtnClick();
  densitygroupsettings settings() const;

 private:
  bool networksquare_ = false;
};

TNetworkDensityByGroups& densitybygroupsform();

// The check list of groups; nothing fills it and no computation reads it.
class TSelectGroupsDlg : public forms::tform {
 public:
  TSelectGroupsDlg();
  forms::tlabel* SelectedGroupsLabel;
  forms::tlistbox* SelectedGroups;
  forms::tcheckbox* CheckBox1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  bool selectionmade = false;
};

}  // namespace vt
