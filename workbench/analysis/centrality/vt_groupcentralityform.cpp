#include "workbench/analysis/centrality/vt_groupcentralityform.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TGroupCentrality::TGroupCentrality() : tform("TGroupCentrality", " Group Centrality") {
  Label1 = add<tlabel>("Label1",
                       "IMPORTANT NOTE: This routine is designed for binary data. Valued data will be dichotomized. ");
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  GroupFn = labeledrow(*files, "Input Groups: (actor by group indicator matrix)", "GroupFn", "SpeedButton2",
                       SpeedButton2, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Measures:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  GraphType =
      add<tradiogroup>("GraphType", "Data are ...",
                       std::vector<std::string>(std::begin(groupcentralitytypes), std::end(groupcentralitytypes)), 2);
  GraphType->sethint("If you select \"undirected\", the data will be symmetrized (using the maximum method)");
  auto* measures = add<tpanel>("MeasuresPanel");
  measures->setflow(tflow::grid, 2);
  Degree = measures->add<tcheckbox>("Degree", "Degree", true);
  measures->add<tlabel>("Spacer1", "");
  KstepReach = measures->add<tcheckbox>("KstepReach", "K-step Reach", true);
  KstepReach->sethint("No. of nodes that ego can reach in k or fewer steps");
  MaxSteps = measures->add<tlabelededit>("MaxSteps", "K:", "2");
  Betweenness = measures->add<tcheckbox>("Betweenness", "Betweenness", false);
  measures->add<tlabel>("Spacer2", "");
  Bonacich = measures->add<tcheckbox>("Bonacich", "Bonacich Power", false);
  BetaStr = measures->add<tlabelededit>("BetaStr", "Beta:", "auto");
  ARD = measures->add<tcheckbox>("ARD", "ARD (avg recip dist)", false);
  measures->add<tlabel>("Spacer3", "");
  Eigenvector = measures->add<tcheckbox>("Eigenvector", "Eigenvector", false);
  for (tcontrol* c : std::vector<tcontrol*>{Betweenness, Bonacich, ARD, Eigenvector, BetaStr}) c->setenabled(false);
  Method = add<tradiogroup>("Method", "Calculation Method", std::vector<std::string>{"Reduced graph"}, 0);
  auto* report = add<tpanel>("ReportPanel");
  ReportRawScores = report->add<tcheckbox>("ReportRawScores", "Raw Scores", false);
  ReportNormScores = report->add<tcheckbox>("ReportNormScores", "Normalized", true);
  auto* options = add<tgroupbox>("DegreeOptionsGroup", "Degree Options");
  CountIsolates = options->add<tcheckbox>("CountIsolates", "Count isolates", true);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TGroupCentrality::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-grpcent")); }

groupcentralitysettings TGroupCentrality::settings() const {
  groupcentralitysettings s;
  s.inputfn = InputFn->text();
  s.groupfn = GroupFn->text();
  s.outputfn = OutputFn->text();
  s.graphtype = GraphType->itemindex() >= 0 ? GraphType->itemindex() : 2;
  s.degree = Degree->checked();
  s.kstep = KstepReach->checked();
  s.maxsteps = MaxSteps->text();
  s.raw = ReportRawScores->checked();
  s.norm = ReportNormScores->checked();
  s.countisolates = CountIsolates->checked();
  s.betastr = BetaStr->text();
  return s;
}

void TGroupCentrality::OKBtnClick() {
  if (!wholeboxok(*this, *MaxSteps, 1, INT32_MAX)) return;  // the log says no K: an empty box is refused
  {
    formrun running(*this, ProgressBar1, CancelBtn);
    try {
      rungroupcentrality(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  modalresult = mrok;
}

TGroupCentrality& groupcentralityform() { return keptform<TGroupCentrality>(); }

}  // namespace vt
