/*
 * Builds the two-partition dialog on the shared parameter form and carries its three names to and
 * from a settings record, running the search once the user presses OK.
 */
#include "workbench/analysis/centrality/x2modecoreperipheryform.h"

#include <string>
#include <utility>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

ttwomodepartitionsdlg::ttwomodepartitionsdlg(std::string classname, const std::string& caption)
    : Taskparametersdlg(std::move(classname), caption) {
  rfn = datasetrow(*GroupBox1, "(Output) Row Partition:", "rfn", "rfnBrowse", rfnBrowse, browsekind::datasetout);
  cfn = datasetrow(*GroupBox1, "(Output) Column Partition:", "cfn", "cfnBrowse", cfnBrowse, browsekind::datasetout);
  rfnBrowse->setcaption("..");
  cfnBrowse->setcaption("..");
}

bool asktwomodepartitions(ttwomodepartitionsdlg& d, std::string& inputfn, std::string& rowfn, std::string& colfn) {
  std::string t;
  showdefaultfn(t, inputfn, "");
  d.Inputfn->settext(t);
  d.rfn->settext(rowfn);
  d.cfn->settext(colfn);
  // Leaving here on Cancel keeps all three caller strings as they were, since they are written
  // only below.
  if (d.showmodal() != mrok) return false;
  inputfn = stripext(d.Inputfn->text());
  rowfn = datafolderfn(d.rfn->text());
  colfn = datafolderfn(d.cfn->text());
  return true;
}

Ttwomodecatcpdlg::Ttwomodecatcpdlg()
    : ttwomodepartitionsdlg("Ttwomodecatcpdlg", "2-Mode Categorical Core/Periphery Model") {
  helpcontext = 4380;
}

void run2modecatcoreperiphery() {
  // A reference, so the names read from the dialog land in the shared settings, and the search
  // then runs on that same record.
  twomodecpsettings& s = twomodecpoptions();
  Ttwomodecatcpdlg d;
  if (!asktwomodepartitions(d, s.inputfn, s.rowfn, s.colfn)) return;
  twomodecppass(s);
  lastoutput = s.inputfn;
}

}  // namespace vt
