#include "workbench/analysis/centrality/xcorenessform.h"

#include <algorithm>
#include <cctype>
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

tcombobox* corenesscombo(tpanel& rows, const char* name, const char* label, std::vector<std::string> items) {
  auto* l = rows.add<tlabel>(std::string(name) + "Label", label);
  auto* c = rows.add<tcombobox>(name, tcombostyle::dropdown, std::move(items));
  l->setfocuscontrol(c);
  rows.add<tlabel>(std::string(name) + "Spacer", "");
  return c;
}

tedit* corenessedit(tpanel& rows, const char* name, const char* label, tbutton** button) {
  auto* l = rows.add<tlabel>(std::string(name) + "Label", label);
  auto* e = rows.add<tedit>(name);
  l->setfocuscontrol(e);
  if (button != nullptr) *button = rows.add<tbutton>(std::string(name) + "Browse", "...");
  else rows.add<tlabel>(std::string(name) + "Spacer", "");
  return e;
}

}  // namespace

TCorenessDlg::TCorenessDlg() : tform("TCorenessDlg", "Coreness") {
  auto* rows = add<tpanel>("Panel1");
  rows->setflow(tflow::grid, 3);
  InputFn = corenessedit(*rows, "InputFn", "Input dataset:", &SpeedButton1);
  DataType = corenesscombo(*rows, "DataType", "Positive or Negative Data:", {"Positive", "Negative"});
  Algorithm = corenesscombo(*rows, "Algorithm", "Algorithm:", {"Corr", "Distance", "Minres"});
  MaxIteration = corenessedit(*rows, "MaxIteration", "Max # of iterations:", nullptr);
  MaxIteration->sethint("The larger the value, the longer it takes.");
  Diagonal = corenesscombo(*rows, "Diagonal", "Diagonal values valid:", {"Yes", "No"});
  Negf = corenesscombo(*rows, "Negf", "Prevent Negatives:", {"Yes", "No"});
  OutputFn = corenessedit(*rows, "OutputFn", "Output dataset:", &SpeedButton2);
  PartitionFn = corenessedit(*rows, "PartitionFn", "Output partition:", &SpeedButton3);
  ConcentrationFn = corenessedit(*rows, "ConcentrationFn", "Output concentration:", &SpeedButton4);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*InputFn, SpeedButton1, browsekind::datasetin);
  wirebrowse(*OutputFn, SpeedButton2, browsekind::datasetout);
  wirebrowse(*PartitionFn, SpeedButton3, browsekind::datasetout);
  wirebrowse(*ConcentrationFn, SpeedButton4, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(4220); };
  OKBtn->onclick = [this] { checknamegiven(*this, *InputFn, "input dataset"); };
  widennamebox(*InputFn);
  widennamebox(*OutputFn);
  widennamebox(*PartitionFn);
  widennamebox(*ConcentrationFn);
}

void TCorenessDlg::InputFnChange() {
  const std::string bare = barename(InputFn->text());
  OutputFn->settext(bare + "-Coreness");
  PartitionFn->settext(bare + "-CorenessPart");
}

void askcoreness() {
  corenesssettings& s = corenessoptions();
  TCorenessDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.DataType->settext(s.datatype);
  d.Algorithm->settext(s.algorithm);
  d.MaxIteration->settext(intstr(s.maxiterations));
  d.Diagonal->settext(s.diagonalvalid ? "Yes" : "No");
  d.Negf->settext(s.preventnegatives ? "Yes" : "No");
  d.OutputFn->settext(s.outputfn);
  d.PartitionFn->settext(s.partitionfn);
  d.ConcentrationFn->settext(s.concentrationfn);
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  if (d.showmodal() != mrok) {
    statuscode = 1;
    return;
  }
  s.inputfn = d.InputFn->text();
  s.datatype = d.DataType->text().substr(0, 15);
  s.algorithm = d.Algorithm->text().substr(0, 15);
  std::transform(s.algorithm.begin(), s.algorithm.end(), s.algorithm.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  strtoint(d.MaxIteration->text(), s.maxiterations, true, 0);
  strtobool(d.Diagonal->text(), s.diagonalvalid, true, false);
  strtobool(d.Negf->text(), s.preventnegatives, true, false);
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.partitionfn = d.PartitionFn->text();
  s.concentrationfn = d.ConcentrationFn->text();
  statuscode = 0;
}

void runcontinuouscoreness() {
  askcoreness();
  if (statuscode != 0) return;
  corenesspass(corenessoptions());
}

}  // namespace vt
