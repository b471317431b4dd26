#include "workbench/analysis/centrality/vt_groupdegreeoptimize.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/centrality/ugroupdegreesearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/random/urangen.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

groupdegreeoptimizesettings& groupdegreeoptimizeoptions() {
  static groupdegreeoptimizesettings s;
  return s;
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
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  g.build(n, [&](auto&& f) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (x.fget(i, j) != 0 && !ismissing(x.fget(i, j))) f(i, j);
  });

  std::vector<char> best;
  randomgroup(best, n, k);
  log.writeline("Starting fitness: " + realstr(0, 3, groupreachfitness(g, best)));
  const groupclimb first = climbgroup(g, best, s.maxit);
  std::int32_t bestfit = first.fitness;
  log.writeline("Round 0, " + intstr(first.passes) + " iterations. Fit = " + realstr(0, 3, bestfit));
  {
    sys::progressscope bar("Group centrality", s.maxstarts, s.maxstarts);
    // The random groups are drawn in start order on this thread, a round at
    // a time; the climbs run on every core, each on its own group, and are
    // compared in start order: the best team of one climb after another.
    constexpr std::int32_t round = 256;
    std::vector<std::vector<char>> trials;
    struct noscratch {};
    for (std::int32_t done = 0; done < s.maxstarts; done += round) {
      const std::int32_t count = std::min(round, s.maxstarts - done);
      trials.resize(static_cast<std::size_t>(count));
      for (auto& t : trials) randomgroup(t, n, k);
      const bool complete = eachnodeblock<std::int32_t>(
          count, [] { return std::make_unique<noscratch>(); },
          [&](noscratch&, std::int32_t& fitness, std::int32_t u) {
            fitness = climbgroup(g, trials[static_cast<std::size_t>(u - 1)], s.maxit).fitness;
          },
          [&](std::int32_t u, const std::int32_t& fitness) {
            if (fitness > bestfit) {
              bestfit = fitness;
              best = trials[static_cast<std::size_t>(u - 1)];
            }
          },
          &bar.monitor(), done);
      if (!complete) {
        log.writeline(stoppedlogline);
        log.browse();
        return false;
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

}  // namespace vt
