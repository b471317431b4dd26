/*
 * Fills a dialog from the settings behind anovadensitysettingsnow, writes the answers back into
 * them and starts the pass on the same settings. The two numbers are read into locals while the
 * dialog can still be shown again. The other answers are stored only after both numbers have read.
 * The newly drawn seed is the exception: it is stored before the dialog opens.
 */
#include "workbench/analysis/statistics/models/xanovadensityform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uanovadensity.h"
#include "workbench/analysis/statistics/models/xanovadensity.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TCatAutoCDlg::TCatAutoCDlg() : tform("TCatAutoCDlg", "ANOVA/Density  - Categorical Autocorrelation") {
  SettingsGroup = add<tgroupbox>("SettingsGroup", "");
  SettingsGroup->setflow(tflow::grid, 3);
  InputFn = datasetrow(*SettingsGroup, "Network or proximity matrix:", "InputFn", "SpeedButton1", SpeedButton1,
                       browsekind::datasetin);
  Attributes =
      filerow(*SettingsGroup, "Actor Attribute(s):", "Attributes", "SpeedButton3", SpeedButton3, "Browse files");
  // The captions come from anovamodelname and the choice is read back by its text through
  // anovamodelcode, so the order of the items carries no meaning here.
  Model = comborow(*SettingsGroup, "Model:", "Model", tcombostyle::dropdown,
                   {anovamodelname(anovaconstanthomophily), anovamodelname(anovavariablehomophily),
                    anovamodelname(anovastructuralblockmodel), anovamodelname(anovacoreperiphery1),
                    anovamodelname(anovacoreperiphery2)});
  DensityFn = datasetrow(*SettingsGroup, "(output) Density table:", "DensityFn", "SpeedButton2", SpeedButton2,
                         browsekind::datasetout);
  NoPerms = plainrow(*SettingsGroup, "Number of random perms:", "NoPerms");
  Diagonal =
      comborow(*SettingsGroup, "Treat diagonal values as valid?", "Diagonal", tcombostyle::dropdown, {"Yes", "No"});
  Seed = plainrow(*SettingsGroup, "Random number seed:", "Seed");
  OutputFn = datasetrow(*SettingsGroup, "(Output) Expected values:", "OutputFn", "SpeedButton4", SpeedButton4,
                        browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  SpeedButton3->onclick = [this] { AttributesDblClick(); };
  // Copies the handler, so it has to follow the assignment above; a copy taken earlier would not
  // hold the browse action.
  Attributes->ondblclick = SpeedButton3->onclick;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TCatAutoCDlg::AttributesDblClick() {
  browsedatasetin(*Attributes);
  if (!Attributes->text().empty()) Attributes->settext(quotestr(Attributes->text()) + " Col 1");
}

bool askanovadensity() {
  anovadensitysettings& s = anovadensitysettingsnow();
  TCatAutoCDlg d;
  auto shown = [](const std::string& name) { return fullpathnames ? name : nameonly(name); };
  d.InputFn->settext(shown(s.input));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.input.size()));
  // The attribute text is a reference ("name" Col 1): cut to its last
  // folder it would lose its opening quote, so it is shown whole.
  d.Attributes->settext(s.attribute == "NONE" ? std::string() : s.attribute);
  d.DensityFn->settext(s.densityfn);
  d.OutputFn->settext(s.expectedfn);
  d.Model->settext(anovamodelname(s.model));
  d.NoPerms->settext(intstr(s.permutations));
  d.Diagonal->settext(yesno(s.diagonal));
  randomize();
  // Offers a seed from 1 to 1000. It replaces the stored one at once, so the previous seed is gone
  // even after Cancel.
  s.seed = static_cast<std::int32_t>(randombelow(1000) + 1);
  d.Seed->settext(intstr(s.seed));
  // A number that does not read shows the dialog again as typed: run on a
  // default, the command would save under names typed for another run.
  std::int32_t seed = s.seed, perms = s.permutations;
  // The seed is read first, and one that fails skips the permutations for that round. Permutations
  // may run from 0 to INT32_MAX. Cancel leaves every setting but the seed as it was.
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.Seed, seed, true, seed) != 0 || strtoint(*d.NoPerms, perms, true, perms, 0, INT32_MAX) != 0);
  s.seed = seed;
  s.permutations = perms;
  s.input = d.InputFn->text();
  s.attribute = d.Attributes->text();
  // An empty box or one of blanks only is stored as NONE, which the next dialog turns back into an
  // empty box.
  if (s.attribute.find_first_not_of(' ') == std::string::npos) s.attribute = "NONE";
  s.model = anovamodelcode(d.Model->text());
  strtobool(d.Diagonal->text(), s.diagonal, true, s.diagonal);
  // convstatus tells how the strtobool call just above went, so no other conversion may come
  // between the two lines.
  if (convstatus != 0) return false;
  s.densityfn = datafolderfn(d.DensityFn->text());
  s.expectedfn = datafolderfn(d.OutputFn->text());
  return true;
}

void runanovadensity() {
  // A refused input ends the command: the dialog is not shown again.
  if (askanovadensity()) anovadensitypass(anovadensitysettingsnow());
}

}  // namespace vt
