/*
 * Builds the node-level regression dialog, fills it from the settings kept for the program run,
 * and starts the regression after OK. Control passes from runnoderegression to asknoderegression,
 * which repeats the modal dialog until both numbers read or the user cancels. Settings are
 * overwritten only after both numbers have been accepted, apart from the seed, which is redrawn at
 * opening.
 */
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

// The grid is three cells wide: a label, an edit and a browse button. Rows without a button pass a
// spacer name so that the following row starts in the first cell.
TRegressionDlg::TRegressionDlg() : tform("TRegressionDlg", "Regression") {
  auto* g = add<tpanel>("SettingsPanel");
  g->setflow(tflow::grid, 3);
  using enum browsekind;
  InputDep =
      datasetrow(*g, {"LabelInputDep", "Dependent dataset:"}, "InputDep", "SpeedButton1", SpeedButton1, datasetin);
  DepCol = plainrow(*g, {"LabelDepCol", "Dependent column #:", "Spacer1"}, "DepCol");
  InputInd =
      datasetrow(*g, {"LabelInputInd", "Independent dataset:"}, "InputInd", "SpeedButton3", SpeedButton3, datasetin);
  IndCol = plainrow(*g, {"LabelIndCol", "Independent column #s:", "Spacer2"}, "IndCol");
  NoPerms = plainrow(*g, {"LabelNoPerms", "No of random permutations:", "Spacer3"}, "NoPerms");
  RandomSeed = plainrow(*g, {"LabelRandomSeed", "Random Seed:", "Spacer4"}, "RandomSeed");
  OutputR = datasetrow(*g, {"LabelOutputR", "(Output) Regression Coefficients:"}, "OutputR", "SpeedButton2",
                       SpeedButton2, datasetout);
  OutputC = datasetrow(*g, {"LabelOutputC", "(Output) Correlation Matrix:"}, "OutputC", "SpeedButton4", SpeedButton4,
                       datasetout);
  OutputI = datasetrow(*g, {"LabelOutputI", "(Output) Inverse of correlation matrix:"}, "OutputI", "SpeedButton5",
                       SpeedButton5, datasetout);
  OutputP = datasetrow(*g, {"LabelOutputP", "(Output) Predicted values and residuals:"}, "OutputP", "SpeedButton6",
                       SpeedButton6, datasetout);
  // Has to come before the Help button is given its handler below.
  addokcancelhelp(*this);
  activecontrol = InputDep;
  InputInd->onchange = [this] {
    // The text is set again only when trimming changed it; otherwise setting it from inside its
    // own change handler could go round without end.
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
  // With short names shown, the folder is left off; with full paths, the caret is put at the end
  // so the file name is in view.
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
  // Stored at once, so a cancelled dialog also leaves a new seed behind. Adding 1 keeps the seed
  // above zero.
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  d.OutputR->settext(s.coefsfn);
  d.OutputC->settext(s.corrfn);
  d.OutputI->settext(s.inversefn);
  d.OutputP->settext(s.predfn);
  for (;;) {
    if (!askmodal(d)) return false;
    // Both numbers are read into locals, so a bad seed typed after a good permutation count leaves
    // the settings untouched.
    std::int32_t perms = s.permutations;
    std::int32_t seed = 0;
    if (strtoint(*d.NoPerms, perms, true, 2147483647, 0, INT32_MAX) != 0) continue;
    if (strtoint(*d.RandomSeed, seed, true, 0) != 0) continue;
    s.depname = d.InputDep->text();
    s.indname = d.InputInd->text();
    s.depcol = d.DepCol->text();
    s.indcols = d.IndCol->text();
    s.permutations = perms;
    s.seed = seed;
    // The resolved names are what gets stored, so the next opening shows them and not the text as
    // typed.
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

// Cancel gives an empty string. After OK the dependent's name is returned whether or not the
// regression completed, because the result of the run is not looked at.
std::string runnoderegression() {
  noderegressionsettings& s = noderegressionsettingsofrun();
  if (!asknoderegression(s)) return {};
  noderegressionrun(s);
  return s.depname;
}

}  // namespace vt
