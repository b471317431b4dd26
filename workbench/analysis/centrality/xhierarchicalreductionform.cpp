#include "workbench/analysis/centrality/xhierarchicalreductionform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

Taskhierbet::Taskhierbet() : Taskparamvtform("Taskhierbet", "Successive Node Elimination Via Betweenness") {
  Label2->setcaption("(Output) Core sets:");
  Label3 = GroupBox1->add<tlabel>("Label3", "(Output) Partition");
  partfnfrm = GroupBox1->add<tedit>("partfnfrm");
  SpeedButton3 = GroupBox1->add<tbutton>("SpeedButton3", "...");
  Label3->setfocuscontrol(partfnfrm);
  SpeedButton3->onclick = [this] { browsesave(*stddialogs().SaveDatasetDlg, *partfnfrm); };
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
  statuscode = 0;
  if (!gethierarchicalreductionparams(hierarchicalreductionoptions())) return;
  hierarchicalreductionrun(hierarchicalreductionoptions());
}

}  // namespace vt
