#pragma once
// Data > Join: several datasets merged into one by stacking their rows,
// setting their columns side by side, or collecting their matrices.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct joinsettings {
  std::string lastinput;
  std::string outputfn = "Joined";
  std::int32_t dimension = 3;      // 1 rows, 2 columns, 3 matrices
  std::vector<std::string> files;  // folder + "/" + name without extension, in the order chosen
  // Every file in double quotes followed by a blank, as the log shows them.
  std::string filelist() const;
};
joinsettings& joincommandsettings();

// Column labels made unique: a label met before gets its occurrence number
// ("A", "A2", "A3").
void numberrepeatedlabels(std::vector<std::string>& labels);

// Dialog and join until Cancel or a join that succeeded; the output name then.
std::string runjoin();
// One join on the settings; true when the output was saved.
bool joindatasets(const joinsettings& s);

class TJoinDialog : public forms::tform {
 public:
  TJoinDialog();
  forms::tlabel* FolderLabel;
  forms::tedit* Folder;  // the folder shown; its datasets fill SrcList
  forms::tlabel* SrcLabel;
  forms::tlistbox* SrcList;
  forms::tlabel* DstLabel;
  forms::tlistbox* DstList;
  forms::tbutton* IncludeBtn;     // ">"
  forms::tbutton* IncAllBtn;      // ">>"
  forms::tbutton* ExcludeBtn;     // "<"
  forms::tbutton* ExAllBtn;       // "<<"
  forms::tlabel* DestLabel;
  forms::tedit* DestFilename;
  forms::tbutton* DestBtn;
  forms::tradiogroup* DimsToJoin;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FolderChange();  // refills the available files
  void movefiles(forms::tlistbox& from, forms::tlistbox& to, bool all);
  void setbuttons();
  void OKBtnClick();  // refuses an empty selection or destination
};

}  // namespace vt
