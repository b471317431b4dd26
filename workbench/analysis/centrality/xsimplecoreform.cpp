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

namespace {

// A label, the control and a browse button or a spacer in the third column.
template <class C, class... A>
C* simplecorerow(tpanel& rows, const char* name, const char* label, tbutton** button, A&&... args) {
  auto* l = rows.add<tlabel>(std::string(name) + "Label", label);
  auto* c = rows.add<C>(name, std::forward<A>(args)...);
  l->setfocuscontrol(c);
  if (button != nullptr) *button = rows.add<tbutton>(std::string(name) + "Browse", "...");
  else rows.add<tlabel>(std::string(name) + "Spacer", "");
  return c;
}

}  // namespace

TSimpleCoreDlg::TSimpleCoreDlg() : tform("TSimpleCoreDlg", "Simple Core") {
  auto* rows = add<tpanel>("SettingsPanel");
  rows->setflow(tflow::grid, 3);
  InputFn = simplecorerow<tedit>(*rows, "InputFn", "Input dataset:", &InputFnBrowse);
  TypeData = simplecorerow<tcombobox>(*rows, "TypeData", "Type of data:", nullptr, tcombostyle::dropdown,
                                      std::vector<std::string>{"Positive", "Negative"});
  Algorithm = simplecorerow<tcombobox>(*rows, "Algorithm", "Algorithm:", nullptr, tcombostyle::dropdown,
                                       std::vector<std::string>{"HAMMING", "CORR", "DENSITY", "SXY", "EMPTYPER"});
  Density = simplecorerow<tedit>(*rows, "Density", "Density of core-to-periphery blocks:", nullptr);
  Density->sethint("Enter MISSING to eliminate these blocks from model.");
  const char* longer = "The larger the value, the better the clustering, but the longer it takes.";
  MaxIterations = simplecorerow<tedit>(*rows, "MaxIterations", "Maximum # of iterations:", nullptr);
  MaxIterations->sethint(longer);
  PopulationSize = simplecorerow<tedit>(*rows, "PopulationSize", "Population Size:", nullptr);
  PopulationSize->sethint(longer);
  const char* names = "Enter name of dataset to contain the coreness of each actor.";
  OutputPar = simplecorerow<tedit>(*rows, "OutputPar", "Output partition:", &OutputParBrowse);
  OutputPar->sethint(names);
  OutputFn = simplecorerow<tedit>(*rows, "OutputFn", "Output cluster indicator matrix:", &OutputFnBrowse);
  OutputFn->sethint(names);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*InputFn, InputFnBrowse, browsekind::datasetin);
  wirebrowse(*OutputPar, OutputParBrowse, browsekind::datasetout);
  wirebrowse(*OutputFn, OutputFnBrowse, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(4230); };
  OKBtn->onclick = [this] { checknamegiven(*this, *InputFn, "input dataset"); };
  widennamebox(*InputFn);
  widennamebox(*OutputPar);
  widennamebox(*OutputFn);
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
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.typedata = d.TypeData->text().substr(0, 20);
  s.algorithm = d.Algorithm->text().substr(0, 10);
  // Empty, a missing word or no number: no core-to-periphery constraint.
  const std::string density = trimcontrols(d.Density->text());
  if (ismissingstr(density) || strtoextended(density, s.density, false, missingvalue) != 0) s.density = missingvalue;
  s.iterations = intsetting(d.MaxIterations->text(), 0);
  strtoint(d.PopulationSize->text(), s.populationsize, true, 2147483647);
  s.outputpar = d.OutputPar->text();
  s.outputfn = d.OutputFn->text();
  return true;
}

void runsimplecoreperiphery(std::string& name) {
  repeatdialogrun([&] { return asksimplecore(name); }, [&] { return simplecorepass(name, simplecoreoptions()); });
}

}  // namespace vt
