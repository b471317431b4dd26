#pragma once
// Network > Extras > Convert ##h to vtrdb: a header and data pair stored in
// the database form with the names of its row, column and level modes and
// its similarity flag; and the "Import Labels" dialog.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

// The dataset's levels into dbfilename(outputfn) with the mode names and
// simdissim (0 similarities, 1 dissimilarities); false after the load's or
// the store's own message.
bool saveasdb(const std::string& inputfn, const std::string& outputfn, const std::string& rowmode,
              const std::string& colmode, const std::string& levmode, int simdissim);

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

// The caller's part: an empty file box, "Row Labels" chosen; on OK the file
// and the dimension letter. False when cancelled.
bool askimportlabels(std::string& file, std::string& dimension);

}  // namespace vt
