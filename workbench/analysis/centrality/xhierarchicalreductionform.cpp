#include "workbench/analysis/centrality/xhierarchicalreductionform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

Taskhierbet::Taskhierbet() : Taskparamvtform("Taskhierbet", "Successive Node Elimination Via Betweenness") {
  Label2->setcaption("(Output) Core sets:");
  partfnfrm = filerow(*GroupBox1, "(Output) Partition", "partfnfrm", "partfnfrmBrowse", partfnfrmBrowse, "");
  partfnfrmBrowse->onclick = [this] { browsesave(*stddialogs().SaveDatasetDlg, *partfnfrm); };
  outputnamebox(*partfnfrm);
}

namespace {

bool gethierarchicalreductionparams(hierarchicalreductionsettings& s) {
  Taskhierbet d;
  fillfilenames(*d.Inputfn, s.inputfn, d.Outputfn, s.setsfn);
  std::string t;
  showoutputfn(t, s.partfn, "");
  d.partfnfrm->settext(t);
  if (!askmodal(d)) return false;
  keepfilenames(*d.Inputfn, s.inputfn, d.Outputfn, &s.setsfn);
  s.partfn = datafolderfn(d.partfnfrm->text());
  return true;
}

}  // namespace

void runhierarchicalreduction() {
  if (!gethierarchicalreductionparams(hierarchicalreductionoptions())) return;
  hierarchicalreductionrun(hierarchicalreductionoptions());
}

}  // namespace vt
