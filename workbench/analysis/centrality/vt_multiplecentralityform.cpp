/*
 * Lays out the dialog for a set of centrality measures and runs them when OK is pressed. The
 * constructor creates the controls with their starting values and ties events to the handler
 * methods. Changing the input proposes an output name, and changing the graph type resets the
 * eigenvector box. OKBtnClick checks K, has settings() copy the controls into a
 * multiplecentralitysettings, and passes that to runmultiplecentrality.
 */
#include "workbench/analysis/centrality/vt_multiplecentralityform.h"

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

TMultipleCentrality::TMultipleCentrality() : tform("TMultipleCentrality", " Multiple Centrality Measures") {
  Label1 = add<tlabel>("Label1",
                       "IMPORTANT NOTE: This routine is designed for binary data. Valued data will be dichotomized. ");
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Measures:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  // The items come from the array that the log also uses, and their positions are the graphtype
  // codes. The starting index 2 is "Auto-detect".
  GraphType = add<tradiogroup>(
      "GraphType", "Data are ...",
      std::vector<std::string>(std::begin(multiplecentralitytypes), std::end(multiplecentralitytypes)), 2);
  GraphType->sethint("If you select \"undirected\", the data will be symmetrized (using the maximum method)");
  Report = add<tradiogroup>(
      "Report", "Report ...",
      std::vector<std::string>(std::begin(multiplecentralityreports), std::end(multiplecentralityreports)), 0);
  auto* measures = add<tpanel>("MeasuresPanel");
  measures->setflow(tflow::grid, 2);
  Degree = measures->add<tcheckbox>("Degree", "Degree", true);
  Betweenness = measures->add<tcheckbox>("Betweenness", "Betweenness", true);
  Bonacich = measures->add<tcheckbox>("Bonacich", "Bonacich Power", true);
  BetaStr = measures->add<tlabelededit>("BetaStr", "Beta:", "auto");
  BetaStr->sethint("If \"auto\", the program makes beta just smaller than the reciprocal of largest eigenvalue");
  ARD = measures->add<tcheckbox>("ARD", "ARD (avg recip dist)", true);
  ARD->sethint("Average reciprocal geodesic distance from ego to all others (or vice-versa)");
  // An empty label fills the second cell of the ARD row, so that in the two-column grid K-step
  // Reach starts a new row with its K box beside it.
  measures->add<tlabel>("Spacer1", "");
  KstepReach = measures->add<tcheckbox>("KstepReach", "K-step Reach", true);
  KstepReach->sethint("No. of nodes that ego can reach in k or fewer steps");
  MaxSteps = measures->add<tlabelededit>("MaxSteps", "K:", "2");
  Eigenvector = measures->add<tcheckbox>("Eigenvector", "Eigenvector", false);
  // The box has three states, and the grey one is allowed before it is set. It starts grey to
  // match the "Auto-detect" choice above.
  Eigenvector->setallowgrayed(true);
  Eigenvector->setgrayed();
  Eigenvector->sethint("If grayed, eigenvector is only run on symmetric matrices");
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  GraphType->onclick = [this] { GraphTypeClick(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMultipleCentrality::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-cent")); }

// Each click on the graph type overwrites the eigenvector box, but the user can still change it
// afterwards. The default branch takes both "Auto-detect" (2) and no selection (-1).
void TMultipleCentrality::GraphTypeClick() {
  switch (GraphType->itemindex()) {
    case 0:
      Eigenvector->setchecked(false);
      break;
    case 1:
      Eigenvector->setchecked(true);
      break;
    default:
      Eigenvector->setgrayed();
  }
}

multiplecentralitysettings TMultipleCentrality::settings() const {
  multiplecentralitysettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  // With no selection the type falls back to 2, auto-detect.
  s.graphtype = GraphType->itemindex() >= 0 ? GraphType->itemindex() : 2;
  s.norm = Report->itemindex() == 1;
  s.degree = Degree->checked();
  s.betweenness = Betweenness->checked();
  s.bonacich = Bonacich->checked();
  s.ard = ARD->checked();
  s.kstep = KstepReach->checked();
  s.maxsteps = MaxSteps->text();
  // Grey is tested first, so the answer for a grey box does not hang on what checked() says of it.
  // The codes are 2 for grey, 1 for ticked and 0 for clear.
  s.eigenvector = Eigenvector->grayed() ? 2 : Eigenvector->checked() ? 1 : 0;
  s.betastr = BetaStr->text();
  return s;
}

void TMultipleCentrality::OKBtnClick() {
  // K is checked even when K-step Reach is not ticked. A refusal returns before the modal result
  // is set, so the form stays open.
  if (!wholeboxok(*this, *MaxSteps, 1, INT32_MAX)) return;  // the log says no K: an empty box is refused
  {
    // Lives only in this block, so it is gone before the form is told to close.
    formrun running(*this, ProgressBar1, CancelBtn);
    try {
      runmultiplecentrality(settings());
    } catch (const forms::escript&) {
      // Has to stand before the general handler to get out of this method; the modal result then
      // stays unset.
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);  // the box naming the command, then the log so far
    }
  }
  modalresult = mrok;  // closes whatever the outcome
}

TMultipleCentrality& multiplecentralityform() { return keptform<TMultipleCentrality>(); }

}  // namespace vt
