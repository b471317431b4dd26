#pragma once
// The form of vt_halvard.h: its controls, moved into the settings there
// when OK runs.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/analysis/centrality/vt_halvard.h"

namespace vt {

class THalvard : public forms::tform {
 public:
  THalvard();
  forms::tlabel* InputFilesLabel;
  forms::tmemo* Memo1;
  forms::tbutton* InputFilesBrowse;  // "...": no action
  forms::tbutton* Button1;           // "Browse": the chosen datasets appended as lines
  forms::tbutton* Button2;           // "Clear"
  forms::tlabelededit* OutputFn;
  forms::tprogressbar* ProgressBar1;
  forms::tbutton* OKBtn;
  forms::topendialog* OpenDatasetsDialog;

  void FormActivate();
  std::vector<std::string> chosen();  // the files picked in OpenDatasetsDialog, with their folders
  void OKBtnClick();                  // runs, then the form closes
  halvardsettings settings() const;
};

THalvard& halvardform();

}  // namespace vt
