#include "workbench/analysis/centrality/vt_groupdegreeoptimize.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/centrality/ugroupdegreesearch.h"
#include "kernels/random/urangen.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

groupdegreeoptimizesettings& groupdegreeoptimizeoptions() {
  static groupdegreeoptimizesettings s;
  return s;
}

TGroupCentDegFindDlg::TGroupCentDegFindDlg()
    : Taskparamvtform("TGroupCentDegFindDlg", "Degree Group Centrality:  Find Most Central Subgroup") {
  auto row = [this](const char* label, const char* caption, const char* name, const char* text, tlabel*& l, tedit*& e) {
    l = GroupBox1->add<tlabel>(label, caption);
    e = GroupBox1->add<tedit>(name, text);
    l->setfocuscontrol(e);
    GroupBox1->add<tlabel>(std::string("Spacer") + label, "");
  };
  row("Label3", "Desired group size:", "pgroupsize", "14", Label3, pgroupsize);
  row("Label4", "No. of iterations:", "pMaxit", "200", Label4, pMaxit);
  row("Label5", "No. of  starts:", "pmaxstarts", "3", Label5, pmaxstarts);
}

void TGroupCentDegFindDlg::show(const groupdegreeoptimizesettings& s) {
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  Inputfn->settext(t);
  showfnedit(t, s.outputfn);
  Outputfn->settext(t);
  pgroupsize->settext(intstr(s.groupsize));
  pMaxit->settext(intstr(s.maxit));
  pmaxstarts->settext(intstr(s.maxstarts));
}

bool TGroupCentDegFindDlg::read(groupdegreeoptimizesettings& s) const {
  std::int32_t k = 0, it = 0, starts = 0;
  if (strtoint(pgroupsize->text(), k, true, 0) != 0 || strtoint(pMaxit->text(), it, true, 0) != 0 ||
      strtoint(pmaxstarts->text(), starts, true, 0) != 0)
    return false;
  s.inputfn = Inputfn->text();
  s.outputfn = datafolderfn(Outputfn->text());
  s.groupsize = k;
  s.maxit = it;
  s.maxstarts = starts;
  return true;
}

bool groupdegreeoptimizepass(const groupdegreeoptimizesettings& s) {
  logfile log("Degree Group Centrality | Find", logbanner);
  log.dataset(s.inputfn);
  log.putfn("Output dataset", s.outputfn);
  log.lf(1);
  tsmatds x;
  if (!x.load(s.inputfn)) return false;  // the log is closed unshown
  if (x.nr != x.nc) {
    showerror(notsquaremessage(s.inputfn));
    log.writeline(notsquaremessage(s.inputfn));
    log.browse();
    return false;
  }
  const std::int32_t n = x.nr, k = s.groupsize;
  if (k < 1 || k > n) {
    // A random group of k distinct members could never be drawn.
    const std::string why = "Group size must be between 1 and " + intstr(n) + ".";
    showerror(why);
    log.writeline(why);
    log.browse();
    return false;
  }
  packedarcs g;
  g.build(n, [&](auto&& f) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (x.fget(i, j) != 0) f(i, j);
  });

  std::vector<char> best;
  randomgroup(best, n, k);
  log.writeline("Starting fitness: " + realstr(0, 3, groupreachfitness(g, best)));
  const groupclimb first = climbgroup(g, best, s.maxit);
  std::int32_t bestfit = first.fitness;
  log.writeline("Round 0, " + intstr(first.passes) + " iterations. Fit = " + realstr(0, 3, bestfit));
  {
    sys::progressscope bar("Group centrality", s.maxstarts, s.maxstarts);
    std::vector<char> trial;
    for (std::int32_t start = 1; start <= s.maxstarts; ++start) {
      if (bar.monitor().step(start)) {
        log.writeline(stoppedlogline);
        log.browse();
        return false;
      }
      randomgroup(trial, n, k);
      const groupclimb c = climbgroup(g, trial, s.maxit);
      if (c.fitness > bestfit) {
        bestfit = c.fitness;
        best = trial;
      }
    }
  }
  log.lf(1);
  log.writeline("Observed no. reached = " + realstr(0, 3, bestfit) + " (" + realstr(0, 1, 100.0 * bestfit / n) + "%)");
  log.lf(1);
  log.writeline("Group Members:");
  tsmatds out;
  if (!out.allocsize(n, 1) || !out.alloclabels(0)) return false;
  out.rdvn.copy(x.rdvn);
  out.cdvn.setvalue(1, "BestTeam");
  out.title = "Best Team of " + intstr(k) + " members";
  for (std::int32_t v = 1; v <= n; ++v) {
    const bool in = best[static_cast<std::size_t>(v)] != 0;
    out.fput(v, 1, in ? 1 : 0);
    if (in) log.writeline(intstr(v) + " " + x.rdvn.lget(v));
  }
  log.lf(1);
  const bool saved = out.save(s.outputfn);
  if (!saved) log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
  log.browse();
  return saved;
}

void rungroupdegreeoptimize() {
  // The clock seeds the draws; a fixed clock repeats a run.
  randomize();
  randintseed = -static_cast<std::int32_t>(globalseed % 2000000000u) - 1;
  groupdegreeoptimizesettings& s = groupdegreeoptimizeoptions();
  TGroupCentDegFindDlg d;
  d.show(s);
  if (d.showmodal() != mrok) return;
  if (!d.read(s)) return;
  groupdegreeoptimizepass(s);
}

}  // namespace vt
