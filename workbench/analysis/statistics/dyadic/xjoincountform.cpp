#include "workbench/analysis/statistics/dyadic/xjoincountform.h"

#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/statistics/dyadic/xjoincount.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

Tjointcountdlg::Tjointcountdlg() : Taskparameters1dlg("Tjointcountdlg", "Join-Count") {
  Label1->setcaption("Network:");
  Attribute = filerow(*GroupBox1, "Attribute:", "Attribute", "SpeedButton1", SpeedButton1, "Browse files");
  NumPerms = plainrow(*GroupBox1, "Number of permutations:", "NumPerms");
  DiagValid = comborow(*GroupBox1, "Diagonal valid?", "DiagValid", tcombostyle::dropdown, {"YES", "NO"});
  RandomSeed = plainrow(*GroupBox1, "Random seed:", "RandomSeed");
  SpeedButton1->onclick = [this] { SpeedButton1Click(); };
  Attribute->ondblclick = [this] { SpeedButton1Click(); };
}

void Tjointcountdlg::SpeedButton1Click() {
  browseopen(*stddialogs().OpenDatasetDlg, *Attribute);
  if (!Attribute->text().empty()) Attribute->settext(quotestr(Attribute->text()) + " col 1");
}

bool askjoincount() {
  joincountsettings& s = joincountsettingsnow();
  Tjointcountdlg d;
  std::string t;
  showdefaultfn(t, s.network, "no filename given");
  d.Inputfn->settext(t);
  showfnedit(t, s.attribute);
  d.Attribute->settext(t);
  d.NumPerms->settext(intstr(s.permutations));
  d.DiagValid->settext(yesno(s.diagonal));
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(32000));
  d.RandomSeed->settext(intstr(s.seed));
  // A number that does not read shows the dialog again as typed, so no run
  // goes on with an answer other than the one typed.
  std::int32_t seed = s.seed, perms = s.permutations;
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.RandomSeed, seed, true, seed) != 0 ||
         strtoint(*d.NumPerms, perms, true, perms, 0, INT32_MAX) != 0);
  s.network = d.Inputfn->text();
  s.attribute = d.Attribute->text();
  bool diag = s.diagonal;
  if (strtobool(d.DiagValid->text(), diag, true, s.diagonal) != 0) return false;
  s.seed = seed;
  s.permutations = perms;
  s.diagonal = diag;
  return true;
}

void runjoincount() {
  if (askjoincount()) joincountpass(joincountsettingsnow());
}

}  // namespace vt
