#pragma once
// The label picker beside the row, column and matrix boxes of parameter
// dialogs: it lists the labels of one dimension of the dialog's input dataset
// and hands back the positions the user picked, as a number list.
#include <string>

#include "platform/forms/controls.h"

namespace vt {

class TSelectLabelsDlg : public forms::tform {
 public:
  TSelectLabelsDlg();
  forms::tlistbox* ulabels;  // several items may be selected
  forms::tbutton* OKBtn;

  std::string FName;    // the header file name of the dataset
  std::string LabType;  // first character: "R" rows, "C" or "B" columns, "M" matrices
  std::string Result;   // the chosen 1-based positions, each followed by a blank

  // Lists the labels and shows the dialog; nothing for an empty name, ".##H"
  // or "SCRATCH.##H"; "Error: File does not contain labels." when there are
  // none of that kind (or the header cannot be read). Returns the modal
  // result, mrnone when nothing was shown.
  int Run();
  void OKBtnClick();
};

// The one dialog, made at the first call and reused.
TSelectLabelsDlg& selectlabelsdlg();

}  // namespace vt
