#pragma once
// The dialogs of the two two-mode partition searches (this folder's
// Categorical Core/Periphery and subgroups/' 2-Mode Factions): an input
// and two output partitions, moved to and from their settings.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/x2modecoreperiphery.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

// The rows both dialogs share; each command's dialog names its form and
// caption.
class ttwomodepartitionsdlg : public Taskparametersdlg {
 public:
  ttwomodepartitionsdlg(std::string classname, const std::string& caption);
  forms::tedit* rfn;
  forms::tbutton* rfnBrowse;
  forms::tedit* cfn;
  forms::tbutton* cfnBrowse;
};

// The three names shown, the dialog run, and on OK the names read back
// (the outputs into the data folder). False on Cancel.
bool asktwomodepartitions(ttwomodepartitionsdlg& d, std::string& inputfn, std::string& rowfn, std::string& colfn);

class Ttwomodecatcpdlg : public ttwomodepartitionsdlg {
 public:
  Ttwomodecatcpdlg();
};

// The command; lastoutput becomes the input name.
void run2modecatcoreperiphery();

}  // namespace vt
