/*
 * Builds the dialog for structural blockmodels, moves answers between its boxes and the settings,
 * and starts the pass. asksbm fills the form, shows it and converts the text back on OK; the two
 * run functions call sbmpass only when that succeeded. Binary and valued commands share this code
 * but not their settings, which are changed in place and so carry the answers to the next showing.
 */
#include "workbench/analysis/subgroups/xsbmform.h"

#include <string>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// The valued form is built here too and differs only in name and caption, so a changed row appears
// in both dialogs.
TSBMbDlg::TSBMbDlg(const std::string& name, const std::string& caption) : tform(name, caption) {
  Pages = add<tpagecontrol>("Pages");
  Options = Pages->add<ttabsheet>("Options", "Options");
  Additional = Pages->add<ttabsheet>("Additional", "Additional");
  Options->setflow(tflow::grid, 3);
  Additional->setflow(tflow::grid, 3);
  InputFn = datasetrow(*Options, "Input dataset:", "InputFn", "SpeedButton3", SpeedButton3, browsekind::datasetin);
  NoBlocks = plainrow(*Options, "Number of blocks:", "NoBlocks");
  OutputFn = datasetrow(*Options, "Output partition dataset:", "OutputFn", "SpeedButton1", SpeedButton1,
                        browsekind::datasetout);
  OutputSets =
      datasetrow(*Options, "Output sets dataset:", "OutputSets", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  // The order of the items matters: asksbm selects by position, 0 for Yes and 1 for No.
  Diagonal = comborow(*Additional, "Are diagonal values valid:", "Diagonal", tcombostyle::dropdownlist, {"Yes", "No"});
  MaxIterations = plainrow(*Additional, "Max # of iterations in series:", "MaxIterations");
  MaxIterations->sethint("Normal values are n/3 to 5n.");
  Penalty = plainrow(*Additional, "Length of time in penalty box:", "Penalty");
  Penalty->sethint("Anti-cycling parameter. Normal range is from 4 to 8.");
  RandomStarts = plainrow(*Additional, "Number of random starts:", "RandomStarts");
  RandomStarts->sethint("# of times to run algorithm using different starting positions.");
  RandomSeed = plainrow(*Additional, "Random number seed:", "RandomSeed");
  addokcancelhelp(*this);
  Pages->setactivepageindex(0);
  activecontrol = InputFn;
}

bool asksbm(sbmsettings& s, bool valued) {
  std::unique_ptr<TSBMbDlg> d = valued ? std::make_unique<TSbmvDlg>() : std::make_unique<TSBMbDlg>();
  std::string shown;
  showfnedit(shown, s.inputfn);
  d->InputFn->settext(shown);
  d->NoBlocks->settext(intstr(s.k));
  d->OutputFn->settext(s.outputfn);
  d->OutputSets->settext(s.setsfn);
  d->Diagonal->setitemindex(s.diagonal ? 0 : 1);
  d->MaxIterations->settext(intstr(s.maxiterations));
  d->Penalty->settext(intstr(s.penalty));
  d->RandomStarts->settext(intstr(s.randomstarts));
  // A new seed from 1 to 1000 is drawn at each showing and stored even if the user then cancels.
  // To repeat a run, its seed must be typed in again; the log of that run shows it.
  randomize();
  s.seed = static_cast<std::int32_t>(1 + randombelow(1000));
  d->RandomSeed->settext(intstr(s.seed));
  if (!askmodal(*d)) return false;
  // Answers are stored one after another, so when a later box does not convert, the earlier ones
  // keep their new values.
  s.inputfn = d->InputFn->text();
  s.outputfn = datafolderfn(d->OutputFn->text());
  s.setsfn = datafolderfn(d->OutputSets->text());
  if (strtoint(*d->NoBlocks, s.k, true, 0, 1, maxdssize) != 0) return false;
  bool diag = false;
  if (strtobool(d->Diagonal->text(), diag, true, false) != 0) return false;
  s.diagonal = diag;
  // A count of the search, from lo (1, or 0 for a penalty box of no
  // length and for no iteration or random start, which keeps the start) to the 16-bit end
  // the settings keep.
  const auto number = [](tedit& box, std::int32_t& out, std::int32_t lo = 1) {
    std::int32_t v = 0;
    const bool ok = strtoint(box, v, true, 0, lo, 32767) == 0;
    out = v;
    return ok;
  };
  // Reading stops at the first box that is refused, and the boxes after it are not read.
  return number(*d->MaxIterations, s.maxiterations, 0) && number(*d->Penalty, s.penalty, 0) &&
         number(*d->RandomStarts, s.randomstarts, 0) && strtoint(*d->RandomSeed, s.seed, true, s.seed) == 0;
}

void runsbmb() {
  sbmsettings& s = sbmboptions();
  // The result of the pass is dropped: a failed pass ends the command without showing the dialog
  // again.
  if (asksbm(s, false)) sbmpass(s, false);
}

void runsbmv() {
  sbmsettings& s = sbmvoptions();
  if (asksbm(s, true)) sbmpass(s, true);
}

}  // namespace vt
