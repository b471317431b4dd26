#include "workbench/analysis/statistics/regression/xnoderegressionform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TRegressionDlg::TRegressionDlg() : tform("TRegressionDlg", "Regression") {
  auto* g = add<tpanel>("SettingsPanel");
  g->setflow(tflow::grid, 3);
  std::int32_t spacers = 0;
  auto row = [&](const char* label, const char* name, tedit*& e, tbutton** button, const char* buttonname) {
    tlabel* l = g->add<tlabel>(std::string("Label") + name, label);
    e = g->add<tedit>(name);
    l->setfocuscontrol(e);
    if (button) {
      *button = g->add<tbutton>(buttonname, "...");
      (*button)->sethint("Browse files");
    } else {
      g->add<tlabel>("Spacer" + std::to_string(++spacers), "");
    }
  };
  row("Dependent dataset:", "InputDep", InputDep, &SpeedButton1, "SpeedButton1");
  row("Dependent column #:", "DepCol", DepCol, nullptr, "");
  row("Independent dataset:", "InputInd", InputInd, &SpeedButton3, "SpeedButton3");
  row("Independent column #s:", "IndCol", IndCol, nullptr, "");
  row("No of random permutations:", "NoPerms", NoPerms, nullptr, "");
  row("Random Seed:", "RandomSeed", RandomSeed, nullptr, "");
  row("(Output) Regression Coefficients:", "OutputR", OutputR, &SpeedButton2, "SpeedButton2");
  row("(Output) Correlation Matrix:", "OutputC", OutputC, &SpeedButton4, "SpeedButton4");
  row("(Output) Inverse of correlation matrix:", "OutputI", OutputI, &SpeedButton5, "SpeedButton5");
  row("(Output) Predicted values and residuals:", "OutputP", OutputP, &SpeedButton6, "SpeedButton6");
  for (tedit* e : {InputDep, InputInd, OutputR, OutputC, OutputI, OutputP}) widennamebox(*e);
  addokcancelhelp(*this);
  activecontrol = InputDep;
  wirebrowse(*InputDep, SpeedButton1, browsekind::datasetin);
  wirebrowse(*InputInd, SpeedButton3, browsekind::datasetin);
  wirebrowse(*OutputR, SpeedButton2, browsekind::datasetout);
  wirebrowse(*OutputC, SpeedButton4, browsekind::datasetout);
  wirebrowse(*OutputI, SpeedButton5, browsekind::datasetout);
  wirebrowse(*OutputP, SpeedButton6, browsekind::datasetout);
  InputInd->onchange = [this] {
    const std::string t = InputInd->text(), trimmed = trimblanks(t);
    if (trimmed != t) InputInd->settext(trimmed);
  };
  HelpBtn->onclick = [] { showhelpcontext(3140); };
}

namespace {

// Until OK reads both numbers (true) or Cancel (false). A number that does
// not read has shown its box, and the dialog comes back with what was typed.
bool asknoderegression(noderegressionsettings& s) {
  TRegressionDlg d;
  d.InputDep->settext(fullpathnames ? s.depname : nameonly(s.depname));
  d.InputInd->settext(fullpathnames ? s.indname : nameonly(s.indname));
  if (fullpathnames) {
    d.InputDep->setselstart(static_cast<int>(s.depname.size()));
    d.InputInd->setselstart(static_cast<int>(s.indname.size()));
  }
  d.DepCol->settext(s.depcol);
  d.IndCol->settext(s.indcols);
  d.NoPerms->settext(intstr(s.permutations));
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  d.OutputR->settext(s.coefsfn);
  d.OutputC->settext(s.corrfn);
  d.OutputI->settext(s.inversefn);
  d.OutputP->settext(s.predfn);
  for (;;) {
    if (!askmodal(d)) return false;
    std::int32_t perms = s.permutations;
    smallint seed = 0;
    if (strtoint(d.NoPerms->text(), perms, true, 2147483647) != 0) continue;
    if (strtosmallint(d.RandomSeed->text(), seed, true, 0) != 0) continue;
    s.depname = d.InputDep->text();
    s.indname = d.InputInd->text();
    s.depcol = d.DepCol->text();
    s.indcols = d.IndCol->text();
    s.permutations = perms;
    s.seed = seed;
    s.coefsfn = datafolderfn(d.OutputR->text());
    s.corrfn = datafolderfn(d.OutputC->text());
    s.inversefn = datafolderfn(d.OutputI->text());
    const std::string p = d.OutputP->text();
    // Only the stored name "NONE" writes no predicted values: with an output
    // folder set it names a dataset in that folder.
    s.predfn = p.empty() ? p : datafolderfn(p);
    return true;
  }
}

}  // namespace

std::string runnoderegression() {
  noderegressionsettings& s = noderegressionsettingsofrun();
  if (!asknoderegression(s)) return {};
  noderegressionrun(s);
  return s.depname;
}

}  // namespace vt
