#pragma once
// The dialog of vt_saveasdb.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/exchange/vt_saveasdb.h"

namespace vt {

class TSaveAsDb : public forms::tform {
 public:
  TSaveAsDb();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* OutputFn;
  forms::tlabel* WayLabel;
  forms::tlabelededit* RowMode;
  forms::tlabelededit* ColMode;
  forms::tlabelededit* LevMode;
  forms::tradiogroup* SimDissim;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  void OKBtnClick();
};
TSaveAsDb& saveasdbform();

// "Label File:" and "Import into:"; its caller makes, shows and frees it.
class TImportLabelsDlg : public forms::tform {
 public:
  TImportLabelsDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* ImportInto;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  // The first letter of the chosen item: "R", "C", "B" or "M".
  std::string dimension() const;
};

}  // namespace vt
