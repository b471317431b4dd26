/*
 * Lays out two dialogs and connects their controls to handlers. In the first, edits to the project
 * name or the cutoff rewrite the output name, and OK checks the cutoff, gathers the settings and
 * starts the binary or the time-stamp run. A scoped formrun spans the run, and failures are
 * reported there, apart from script exceptions, which go on to the caller.
 */
#include "workbench/analysis/centrality/vt_projectnetworkform.h"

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

TProjectNetworkAnalysis::TProjectNetworkAnalysis() : tform("TProjectNetworkAnalysis", "  Project Network Analysis") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  inputfn = labeledrow(*files, "Input 1-mode actor-by-actor matrix:", "inputfn", "inputfnBrowse", inputfnBrowse,
                       browsekind::datasetin);
  Projectfn = labeledrow(*files, "Input 2-mode project-by-actor matrix:", "Projectfn", "ProjectfnBrowse",
                         ProjectfnBrowse, browsekind::datasetin);
  outputfn =
      labeledrow(*files, "Output dataset:", "outputfn", "outputfnBrowse", outputfnBrowse, browsekind::datasetout);
  auto* cut = add<tgroupbox>("CutoffGroup", "Dichotomize network at ...");
  CutoffValue = cut->add<tlabelededit>("CutoffValue", ">", "0");
  TypeOf2ModeData =
      add<tradiogroup>("TypeOf2ModeData", "Type of 2-mode data",
                       std::vector<std::string>(std::begin(projectdatatypes), std::end(projectdatatypes)), 0);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  addokcancelhelp(*this);
  activecontrol = inputfn;

  // Both parts of the suggested name are watched, as it is built from the project dataset and the
  // cutoff text.
  Projectfn->onchange = [this] { namechange(); };
  CutoffValue->onchange = [this] { namechange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(2040); };
  // Puts the bar back to the start at activation, so progress from an earlier run does not linger.
  onactivate = [this] { ProgressBar1->setposition(0); };
}

// Overwrites the output box, including a name typed by hand, so an output name of one's own has to
// be entered last.
void TProjectNetworkAnalysis::namechange() {
  outputfn->settext(projectoutputname(Projectfn->text(), CutoffValue->text()));
}

projectnetworksettings TProjectNetworkAnalysis::settings() const {
  projectnetworksettings s;
  s.inputfn = inputfn->text();
  s.projectfn = Projectfn->text();
  s.outputfn = outputfn->text();
  s.cutoff = CutoffValue->text();
  // Anything but the second radio item, no selection included, counts as binary.
  s.type = TypeOf2ModeData->itemindex() == 1 ? 1 : 0;
  return s;
}

void TProjectNetworkAnalysis::OKBtnClick() {
  // The cutoff matters only to the binary run, so a bad number there does not block a time-stamp
  // run.
  if (TypeOf2ModeData->itemindex() != 1 && !realboxok(*this, *CutoffValue)) return;
  {
    // Lives in its own block so that it is destroyed, on normal exit or by exception, before
    // modalresult is set.
    formrun running(*this, ProgressBar1, CancelBtn);
    try {
      const projectnetworksettings s = settings();
      if (s.type == 1) runprojectdates(s);
      else runprojectbinary(s);
    } catch (const forms::escript&) {
      // This handler must stay ahead of the general one, which would otherwise take any script
      // exception derived from std::exception and report it instead of letting it through.
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  modalresult = mrok;
}

TQuilProject::TQuilProject() : tform("TQuilProject", "  Quil Project") {
  auto* files = add<tpanel>("FilesPanel");
  NetworkFn = files->add<tlabelededit>("NetworkFn", "Stacked network dataset:");
  PersonYearsFn = files->add<tlabelededit>("PersonYearsFn", "Person-Years in study:");
  OutputFn = files->add<tlabelededit>("OutputFn", "(Output) Measures dataset:");
  WindowSize = files->add<tlabelededit>("WindowSize", "Size of past window (years):");
  RunBtn = buttons().add<tbutton>("RunBtn", "Run");
  // The form has a Run button in place of the usual OK, Cancel and Help row, and that button is
  // wired straight to run().
  RunBtn->onclick = [this] { run(); };
}

TProjectNetworkAnalysis& projectnetworkform() { return keptform<TProjectNetworkAnalysis>(); }
TQuilProject& quilprojectform() { return keptform<TQuilProject>(); }

}  // namespace vt
