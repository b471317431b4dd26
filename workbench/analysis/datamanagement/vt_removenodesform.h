#pragma once
// The dialogs of vt_removenodes.h: Remove isolates, Remove pendants and
// Extract main component.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_removenodes.h"

namespace vt {

// The three share one layout: input and output boxes with "..." buttons.
class tremovenodesdlg : public forms::tform {
 public:
  tremovenodesdlg(const std::string& classname, const std::string& caption, const std::string& inputcaption,
                  const std::string& defaultoutput);
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  removenodessettings settings() const;
};

class TRemoveIsolatesDlg : public tremovenodesdlg {
 public:
  TRemoveIsolatesDlg();
  void runremoveisolates();
};

class TRemovePendantsDlg : public tremovenodesdlg {
 public:
  TRemovePendantsDlg();
};

class TExtractMainComponentDlg : public tremovenodesdlg {
 public:
  TExtractMainComponentDlg();
  void runextractmaincomponent();
};

TRemoveIsolatesDlg& removeisolatesform();
TRemovePendantsDlg& removependantsform();
TExtractMainComponentDlg& extractmaincomponentform();

}  // namespace vt
