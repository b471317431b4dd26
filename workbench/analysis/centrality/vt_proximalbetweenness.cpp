/*
 * Scores each node of a square network by proximal betweenness, optionally adds its outdegree, and
 * saves the result as a one-column dataset. The work runs inside a lambda, so an early return
 * still reaches the log display at the end, and the result stays false unless the save succeeds.
 */
#include "workbench/analysis/centrality/vt_proximalbetweenness.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlistds.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

bool runproximalbetweenness(const proximalbetweennesssettings& s) {
  logfile log("Proximal Betweenness", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("Include outdegree?", yesno(s.outdegree));
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  bool saved = false;
  [&] {
    tadjlistds g;
    if (!g.load(s.inputfn)) return;
    if (g.nr != g.nc) {
      showerror(notsquaremessage(s.inputfn));
      log.writeline(notsquaremessage(s.inputfn));
      return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0)
      log.writeline(missingnottiesline(missing));
    const std::int32_t n = g.nr;
    tsvec scores;
    // The searches answer the form's Stop: a run cut short saves nothing.
    if (!proximalbetweenness(scores, g)) {
      // A false that was not caused by Stop means that the work space could not be had. That is
      // thrown, so it also passes by the log display.
      if (!sys::progress().stopped()) throw eallocerror();
      log.writeline(stoppedlogline);
      return;
    }
    tsmatds out;
    if (!out.allocsize(n, 1)) return;
    out.alloclabels(0);
    out.rdvn.copy(g.rdvn);
    out.cdvn.setvalue(1, "ProxBetweenness");
    for (std::int32_t i = 1; i <= n; ++i) {
      // The number of alters is added, not the sum of tie values: a score of 0.5 with 3 alters
      // becomes 3.5.
      double x = scores.getvalue(i);
      if (s.outdegree) x += static_cast<double>(g.altersof(i).size());
      out.fput(i, 1, x);
    }
    out.title = "Proximal Betweenness for graph " + barename(s.inputfn);
    // The table is printed even when the save fails, so the scores can still be read in the log.
    saved = out.save(s.outputfn);
    if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    writematrix(log, out, pagesize, -1, decimals, 1, "0", out.title);
    log.lf(1);
    log.writeline(
        "Proximal betweenness gives the share of shortest paths for which a given node is the last intermediary.");
    log.lf(1);
  }();
  log.browse();
  return saved;
}

}  // namespace vt
