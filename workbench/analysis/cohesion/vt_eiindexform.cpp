/*
 * Lets the user set up an E-I run and starts it. runeiindex takes the settings kept between runs,
 * puts a fresh seed in them and has show fill the boxes. OkBtnClick holds the dialog open until
 * the numbers convert, and only then does read move the boxes back and eiindexpass run.
 */
#include "workbench/analysis/cohesion/vt_eiindexform.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TEiIndexDialog::TEiIndexDialog() : Taskparamvtform("TEiIndexDialog", "E-I Index") {
  rpfn = filerow(*GroupBox1, {"rpfnLabel", "Attribute:"}, "rpfn", "rpfnBrowse", rpfnBrowse, "Browse files");
  rpfn->sethint(
      "Enter name of dataset containing matrix of relationships among actors.  -  <dataset> ROW/COL <integer>");
  NoPerms = plainrow(*GroupBox1, {"NoPermsLabel", "Number of random perms:", "Spacer4"}, "NoPerms");
  NoPerms->sethint("# of permutations used to generate the testing distribution.");
  Diagonal = comborow(*GroupBox1, {"DiagonalLabel", "Diagonal values valid?", "Spacer5"}, "Diagonal",
                      tcombostyle::dropdown, {"Yes", "No"});
  Diagonal->sethint("If NO then reflexive ties (loops) are ignored in all calculations");
  Seed = plainrow(*GroupBox1, {"SeedLabel", "Random number seed:", "Spacer6"}, "Seed");
  Seed->sethint("Any integer. The seed selects a random number sequence to use.");
  rpfnBrowse->onclick = [this] {
    browsedatasetin(*rpfn);
    const std::string name = rpfn->text();
    // Turns the chosen file name into a list specification that points to its first column: attrs
    // becomes "attrs" col 1, quotes included. An empty box is left empty.
    if (!name.empty()) rpfn->settext("\"" + name + "\" col 1");
  };
}

void TEiIndexDialog::OkBtnClick() {
  // The inherited check runs first; if it has already refused, the boxes here are not examined and
  // no second message follows.
  Taskparamvtform::OkBtnClick();
  if (modalresult == mrnone) return;
  std::int32_t v = 0;
  // A box that does not convert keeps the dialog open rather than running
  // on a guess.
  if (strtoint(*Seed, v, true, 0) != 0) {
    modalresult = mrnone;
    return;
  }
  // Zero is accepted; eiindexpass skips the permutation test for values below 2.
  if (strtoint(*NoPerms, v, true, 0, 0, INT32_MAX) != 0) modalresult = mrnone;
}

void TEiIndexDialog::show(const eiindexsettings& s) {
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  Inputfn->settext(t);
  showfnedit(t, s.outputfn);
  Outputfn->settext(t);
  rpfn->settext(s.attribute);
  NoPerms->settext(std::to_string(s.perms));
  Diagonal->settext(yesno(s.diagonal));
  Seed->settext(std::to_string(s.seed));
}

// Relies on OkBtnClick having accepted the number boxes, so it reports no errors itself.
void TEiIndexDialog::read(eiindexsettings& s) const {
  s.inputfn = Inputfn->text();
  s.outputfn = datafolderfn(Outputfn->text());
  s.attribute = rpfn->text();
  s.seed = intsetting(Seed->text(), 0);
  s.perms = intsetting(NoPerms->text(), 0);
  strtobool(Diagonal->text(), s.diagonal, true, false);
}

void runeiindex() {
  // A reference to the kept record, not a copy: what read stores becomes the starting point of the
  // next dialog.
  eiindexsettings& s = eiindexoptions();
  TEiIndexDialog d;
  // A new seed each time the dialog opens.
  randomize();
  // Replaces the seed of the last run even if the user then cancels; the other settings change
  // only after OK. To repeat an earlier run, its seed has to be typed in again.
  s.seed = randint(0, 31999) + 1;
  d.show(s);
  if (d.showmodal() != mrok) return;
  d.read(s);
  eiindexpass(s);
}

}  // namespace vt
