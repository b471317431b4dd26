#include "workbench/analysis/statistics/dyadic/xmorangearyform.h"

#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/statistics/dyadic/xmorangeary.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TIAutoCDlg::TIAutoCDlg() : tform("TIAutoCDlg", "  Interval Autocorrelation") {
  tgroupbox* g = add<tgroupbox>("SettingsGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Proximity matrix:", "InputFn", "SpeedButton1", SpeedButton1, "Browse files");
  Attributes = filerow(*g, "Attribute(s):", "Attributes", "SpeedButton3", SpeedButton3, "Browse files");
  Method = comborow(*g, "Method:", "Method", tcombostyle::dropdown, {"Moran", "Geary"});
  NumPerms = plainrow(*g, "Number of permutations:", "NumPerms");
  DiagValid = comborow(*g, "Diagonal valid?", "DiagValid", tcombostyle::dropdown, {"YES", "NO"});
  Center = comborow(*g, "Center attribute?", "Center", tcombostyle::dropdownlist, {"Yes", "No"});
  RandomSeed = plainrow(*g, "Random seed:", "RandomSeed");
  OutputFn = filerow(*g, "Output dataset:", "OutputFn", "SpeedButton2", SpeedButton2, "Browse files");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  SpeedButton1->onclick = [this] { browsedatasetin(*InputFn); };
  InputFn->ondblclick = SpeedButton1->onclick;
  SpeedButton2->onclick = [this] { browsedatasetout(*OutputFn); };
  outputnamebox(*OutputFn);
  OutputFn->ondblclick = SpeedButton2->onclick;
  // A chosen dataset becomes its first column, quoted so that blanks in the
  // name survive.
  SpeedButton3->onclick = [this] {
    browsedatasetin(*Attributes);
    if (!Attributes->text().empty()) Attributes->settext(quotestr(Attributes->text()) + " Col 1");
  };
  Attributes->ondblclick = SpeedButton3->onclick;
}

namespace {

void shownameat(tedit& e, const std::string& name) {
  if (fullpathnames) {
    e.settext(name);
    e.setselstart(static_cast<int>(name.size()));
  } else {
    e.settext(barename(name));
  }
}

}  // namespace

bool askmorangeary() {
  morangearysettings& s = morangearysettingsnow();
  TIAutoCDlg d;
  shownameat(*d.InputFn, s.network);
  shownameat(*d.Attributes, s.attribute);
  d.OutputFn->settext(fullpathnames ? s.output : barename(s.output));
  d.Method->settext(morangearymethodname(s.method));
  d.NumPerms->settext(intstr(s.permutations));
  d.DiagValid->settext(yesno(s.diagonal));
  d.Center->setitemindex(s.centre ? 0 : 1);
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  // A number that does not read has shown its box (naming it, its range
  // and the text), and the dialog comes again with what was typed: nothing
  // runs on other answers.
  for (;;) {
    if (!askmodal(d)) return false;
    std::int32_t perms = 0, seed = 0;
    bool diag = s.diagonal;
    if (strtoint(*d.NumPerms, perms, true, 0, 0, INT32_MAX) != 0) continue;
    if (strtobool(d.DiagValid->text(), diag, true, s.diagonal) != 0) continue;
    if (strtoint(*d.RandomSeed, seed, true, 0) != 0) continue;
    s.network = d.InputFn->text();
    s.attribute = d.Attributes->text().empty() ? "NONE" : d.Attributes->text();
    s.method = morangearymethodcode(d.Method->text());
    s.permutations = perms;
    s.diagonal = diag;
    s.centre = d.Center->itemindex() == 0;
    s.seed = seed;
    s.output = datafolderfn(d.OutputFn->text());
    return true;
  }
}

void runmorangeary() {
  repeatdialogrun(askmorangeary, [] { return morangearypass(morangearysettingsnow()); });
}

}  // namespace vt
