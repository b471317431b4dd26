/*
 * Builds the dialog for a simple core/periphery run and moves its answers into the shared
 * settings. asksimplecore fills the controls from those settings, shows the dialog until the
 * density and both counts can be read, and only then stores everything. runsimplecoreperiphery
 * pairs that step with simplecorepass, which reads the same settings object.
 */
#include "workbench/analysis/centrality/xsimplecoreform.h"

#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {}  // namespace

TSimpleCoreDlg::TSimpleCoreDlg() : tform("TSimpleCoreDlg", "Simple Core") {
  auto* rows = add<tpanel>("SettingsPanel");
  rows->setflow(tflow::grid, 3);
  InputFn = datasetrow(*rows, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin, "");
  TypeData = comborow(*rows, "Type of data:", "TypeData", tcombostyle::dropdown, {"Positive", "Negative"});
  Algorithm = comborow(*rows, "Algorithm:", "Algorithm", tcombostyle::dropdown,
                       {"HAMMING", "CORR", "DENSITY", "SXY", "EMPTYPER"});
  Density = plainrow(*rows, "Density of core-to-periphery blocks:", "Density");
  Density->sethint("Enter MISSING to eliminate these blocks from model.");
  const char* longer = "The larger the value, the better the clustering, but the longer it takes.";
  MaxIterations = plainrow(*rows, "Maximum # of iterations:", "MaxIterations");
  MaxIterations->sethint(longer);
  PopulationSize = plainrow(*rows, "Population Size:", "PopulationSize");
  PopulationSize->sethint(longer);
  const char* names = "Enter name of dataset to contain the coreness of each actor.";
  OutputPar = datasetrow(*rows, "Output partition:", "OutputPar", "OutputParBrowse", OutputParBrowse,
                         browsekind::datasetout, "");
  OutputPar->sethint(names);
  OutputFn = datasetrow(*rows, "Output cluster indicator matrix:", "OutputFn", "OutputFnBrowse", OutputFnBrowse,
                        browsekind::datasetout, "");
  OutputFn->sethint(names);
  // Must come before the handlers below, because HelpBtn and OKBtn are not set anywhere earlier in
  // this constructor.
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(4230); };
  OKBtn->onclick = [this] { checknamegiven(*this, *InputFn, "input dataset"); };
}

bool asksimplecore(std::string& name) {
  simplecoresettings& s = simplecoreoptions();
  TSimpleCoreDlg d;
  d.InputFn->settext(fullpathnames ? name : nameonly(name));
  d.TypeData->settext(s.typedata);
  d.Algorithm->settext(s.algorithm);
  d.Density->settext(realstr(0, 3, s.density));
  d.MaxIterations->settext(intstr(s.iterations));
  d.PopulationSize->settext(intstr(s.populationsize));
  d.OutputPar->settext(s.outputpar);
  d.OutputFn->settext(s.outputfn);
  // Empty or a missing word: no core-to-periphery constraint; other text
  // that is no number is refused with the counts.
  extended density = s.density;
  std::int32_t iterations = s.iterations, population = s.populationsize;
  for (;;) {
    if (d.showmodal() != mrok) return false;
    // The missing word is tested before the number is parsed, since the parser would otherwise
    // have to accept it. The parsed value goes to a local, so a refused or cancelled dialog leaves
    // the settings as they were.
    if (ismissingstr(trimcontrols(d.Density->text()))) density = missingvalue;
    else if (strtoextended(*d.Density, density, true, density, 0, 1) != 0) continue;
    // Population is read only once the iterations have passed. On a refusal the loop shows the
    // same dialog object again, so the other entries are still in their controls.
    if (strtoint(*d.MaxIterations, iterations, true, iterations, 1, INT32_MAX) == 0 &&
        strtoint(*d.PopulationSize, population, true, population, 1, INT32_MAX) == 0)
      break;
  }
  name = d.InputFn->text();
  // The text is cut to 20 and 10 characters; the longest listed algorithm, EMPTYPER, has 8 and
  // fits.
  s.typedata = d.TypeData->text().substr(0, 20);
  s.algorithm = d.Algorithm->text().substr(0, 10);
  s.density = density;
  s.iterations = iterations;
  s.populationsize = population;
  s.outputpar = d.OutputPar->text();
  s.outputfn = d.OutputFn->text();
  return true;
}

void runsimplecoreperiphery(std::string& name) {
  // Both lambdas share name by reference, so the run uses the input dataset confirmed in the
  // dialog just before it.
  repeatdialogrun([&] { return asksimplecore(name); }, [&] { return simplecorepass(name, simplecoreoptions()); });
}

}  // namespace vt
