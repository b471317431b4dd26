#include "workbench/analysis/ego/vt_trajectories.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/utunivariate.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/utrajectories.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::string trajectorychoice(bool completed, bool ongoing) {
  if (completed && ongoing) return "All";
  if (completed) return "Completed only";
  if (ongoing) return "Still-going only";
  return "None. User is confused!";
}

bool runtrajectories(const trajectorysettings& s) {
  logfile log("Analyze Trajectories", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("End of trajectory:", s.eottext);
  log.putstr("Trajectories to analyze:", trajectorychoice(s.completed, s.ongoing));
  log.putfn("(Output) output dataset:", s.outputfn);
  log.lf(1);
  bool saved = false;
  [&] {
    // An input that cannot be read has said why; nothing is saved for it.
    tsmatds x;
    if (!x.load(s.inputfn)) return;
    // Each cell is an actor at a time: a missing one is no step.
    if (const std::int64_t missing = countmissingcellsin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    tsmatds m;
    if (!m.allocsize(x.nc, trajectorycolumns) || !m.alloclabels(0)) return;
    m.zerofill(true);
    tTrajectory t(s.eot);
    tunivariate lengths;
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      t.clear();
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        const float v = x.getvalue(i, j);
        if (v > 0 && v < missingthreshold) t.addcase(j, v, s.eot);
      }
      t.finalize();
      if (t.complete ? s.completed : s.ongoing) {
        lengths.addcase(t.n);
        t.calc(m);
        ++count;
      }
    }
    lengths.calc();
    finishtrajectories(m);
    // With no trajectory the statistics are the missing value, written out
    // as a number: a blank after "=" would read as a line cut short.
    log.writeline(intstr(count) + " trajectories analyzed.");
    log.writeline("Average length = " + fixedstr(3, lengths.mean));
    log.writeline("Std. dev. of length = " + fixedstr(3, lengths.stddev));
    log.writeline("Maximum length = " + fixedstr(3, lengths.max));
    log.lf(1);
    for (std::int32_t c = 1; c <= trajectorycolumns; ++c) m.cdvn.setvalue(c, trajectorylabels[c - 1]);
    for (std::int32_t j = 1; j <= x.nc; ++j) m.rdvn.setvalue(j, x.cdvn.lget(j));
    m.title = "Node-Level Trajectory Measures";
    if (!m.save(s.outputfn)) return;
    saved = true;
    writematrix(log, m, -1, 10, 3, 1, "0", ".");
    log.writeline("Matrix of measures saved as dataset" + barename(s.outputfn));
    log.lf(1);
    log.writeline("LEGEND (assumes input data is person by job)");
    log.lf(1);
    for (std::int32_t c = 0; c < trajectorycolumns; ++c) {
      std::string label = trajectorylabels[c];
      if (label.size() < 14) label.insert(0, 14 - label.size(), ' ');
      log.writeline(label + " = " + trajectorylegend[c]);
    }
    log.lf(1);
  }();
  log.browse();
  return saved;
}

}  // namespace vt
