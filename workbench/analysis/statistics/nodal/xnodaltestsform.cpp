/*
 * Shows one dialog for both tests and alternates it with the computation. The two entry points
 * differ only in the test they pass on; from there the settings of that test are taken by
 * reference, so the answers the dialog stores are what nodaltestrun computes with and what the
 * next opening offers. A refused number is handled inside the asking step, while a refused
 * computation brings up a new dialog.
 */
#include "workbench/analysis/statistics/nodal/xnodaltestsform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TNodalTestDialog::TNodalTestDialog(nodaltest w)
    : tform(w == nodaltest::anova ? "TAnovaDialog" : "TTTestDialog", w == nodaltest::anova ? "Anova" : " T-Test"),
      which(w) {
  const bool anova = w == nodaltest::anova;
  // The cast gives both branches of the conditional one type, so the rows below are added the same
  // way to a panel or a group box.
  tcontainer* g = anova ? static_cast<tcontainer*>(add<tpanel>("SettingsPanel")) : add<tgroupbox>("SettingsGroup", "");
  g->setflow(tflow::grid, 3);
  InputY =
      filerow(*g, {"LabelInputY", "Dependent (Y) variable:"}, "InputY", "SpeedButton2", SpeedButton2, "Browse files");
  InputY->sethint("Enter <Dataset> <dimension> <#> as in ATTRIB COL 2'");
  InputX =
      filerow(*g, {"LabelInputX", "Independent (X) variable:"}, "InputX", "SpeedButton3", SpeedButton3, "Browse files");
  InputX->sethint("Enter <Dataset> <dimension> <#> as in ATTRIB COL 4. Should be nominal variable.");
  NoPerms = plainrow(
      *g, {"LabelNoPerms", anova ? "Number of random permutations:" : "No. of random permutations:", "Spacer1"},
      "NoPerms");
  NoPerms->sethint("Significance tests will be based on permutation distribution. Larger number is better.");
  RSeed = plainrow(*g, {"LabelRSeed", "Random number seed:", "Spacer2"}, "RSeed");
  RSeed->sethint("Enter value to start off random number sequence.");
  addokcancelhelp(*this);
  activecontrol = InputY;
  // A chosen dataset becomes its first column, quoted so that blanks in
  // the name survive.
  const std::string col = anova ? " Col 1" : " col 1";
  // The column text is captured by value because the handlers run long after the constructor has
  // returned. A box still empty after browsing gets no suffix, so a bare " Col 1" is not taken for
  // a dataset.
  auto browse = [col](tedit& e) {
    browsedatasetin(e);
    if (!e.text().empty()) e.settext(quotestr(e.text()) + col);
  };
  SpeedButton2->onclick = [this, browse] { browse(*InputY); };
  SpeedButton3->onclick = [this, browse] { browse(*InputX); };
  // These copy the click handlers, so they must follow the two assignments above; copied earlier,
  // a double click would do nothing.
  InputY->ondblclick = SpeedButton2->onclick;
  InputX->ondblclick = SpeedButton3->onclick;
}

namespace {

// Until OK reads both numbers (true) or Cancel (false). A number that does
// not read has shown its box, and the dialog comes back with what was typed.
bool asknodaltest(nodaltest which, const std::string& name, nodaltestsettings& s) {
  TNodalTestDialog d(which);
  // The caller's dataset, when it has one, is offered as the dependent.
  const std::string y = name.empty() ? s.yspec : name + " COL 1";
  d.InputY->settext(fullpathnames ? y : nameonly(y));
  d.InputX->settext(fullpathnames ? s.xspec : nameonly(s.xspec));
  d.NoPerms->settext(intstr(s.permutations));
  // The draw stands before the loop, so a refused number brings the dialog back with the seed the
  // user typed, not with another random one.
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(32000));
  d.RSeed->settext(intstr(s.seed));
  for (;;) {
    if (!askmodal(d)) return false;
    // The two variables are stored before the numbers are checked and so survive a later Cancel.
    // The numbers go through locals and are stored together once both have read, so a valid count
    // beside a bad seed changes neither.
    s.yspec = d.InputY->text();
    s.xspec = d.InputX->text();
    std::int32_t perms = s.permutations;
    std::int32_t seed = 0;
    if (strtoint(*d.NoPerms, perms, true, 2147483647, 0, INT32_MAX) != 0) continue;
    if (strtoint(*d.RSeed, seed, true, 0) != 0) continue;
    s.permutations = perms;
    s.seed = seed;
    return true;
  }
}

std::string runnodaltest(nodaltest which, const std::string& name) {
  nodaltestsettings& s = nodaltestsettingsof(which);
  // Both steps share s. False from the first means Cancel and ends the loop; false from the second
  // reopens the dialog with the answers just given.
  repeatdialogrun([&] { return asknodaltest(which, name, s); }, [&] { return nodaltestrun(which, s); });
  return name;
}

}  // namespace

std::string runanova(const std::string& name) { return runnodaltest(nodaltest::anova, name); }
std::string runttest(const std::string& name) { return runnodaltest(nodaltest::ttest, name); }

}  // namespace vt
