/*
 * Runs a triad census on each relation of a square network and saves a table of 16 classes by
 * relations. The header is read first to size the result, then the relations are loaded and
 * counted one after another. Along the way a flag records whether a count is too large for single
 * precision, and that flag picks the type of the saved file.
 */
#include "workbench/analysis/cohesion/vt_triadcensus.h"

#include <algorithm>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

// ---- the command ------------------------------------------------------------

namespace {

// A network needs at least 467 nodes to pass this limit: 466 nodes have 16757360 triples, 467 have
// 16865705.
constexpr std::int64_t triadcensussinglelimit = std::int64_t{1} << 24;  // singles hold every count up to here

}  // namespace

bool runtriadcensus(const triadcensussettings& s) {
  logfile log("Triad Census", logbanner);
  log.putfn("Input Network dataset:", s.netfn);
  log.putfn("Output Measures:", s.outputfn);
  log.lf(1);

  bool saved = false;
  tnodelistds graph;
  tdmatds result;
  // The lambda gives the failure paths a common exit: a return inside it skips the remaining work
  // but still reaches closeall and browse below, with saved left false.
  [&] {
    if (!graph.loadhdr(s.netfn) || !squareinput(s.netfn, graph.nr, graph.nc)) return;
    if (const std::int64_t missing = countmissingtiesin(s.netfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t nm = graph.nm;
    if (!result.allocsize(16, nm) || !result.alloclabels(0)) return;
    const std::string name = barename(s.netfn);
    result.title = "Triad Census for dataset " + name;
    // Row t takes both its name and its count from position t - 1, so triadtypenames and the
    // result of counttriads must share one order.
    for (std::int32_t t = 1; t <= 16; ++t) result.rdvn.setvalue(t, triadtypenames[t - 1]);
    bool large = false;
    for (std::int32_t k = 1; k <= nm; ++k) {
      // Each pass loads into the same graph object, so a relation has to be counted before the
      // next load.
      if (!graph.loaddat()) return;  // nothing of a partly read input is printed or saved
      const triadcounts c = counttriads(cohesiongraphof(graph));
      for (std::int32_t t = 1; t <= 16; ++t) {
        result.fput(t, k, static_cast<extended>(c[static_cast<std::size_t>(t - 1)]));
        // Once set, the flag stays set: one large count in one relation makes the whole dataset
        // double.
        large = large || c[static_cast<std::size_t>(t - 1)] > triadcensussinglelimit;
      }
      // A lone relation without a label is headed by the dataset's name; otherwise the column
      // takes what getmatlabel returns.
      result.cdvn.setvalue(k, nm == 1 && !cohesionhaslabel(graph.mdvn, 1) ? name : graph.getmatlabel(k));
    }
    // Counts of up to 2^53 are exact in the doubles printed here.
    writematrix(log, result, pagesize, 10, decimals, 1, "0", ".");
    for (const char* line : triaddescriptions) log.writeline(line);
    log.lf(1);
    log.writeline(
        "Algorithm: Batagelj, V. and Mrvar, A. (2001). A subquadratic triad census algorithm for large sparse "
        "networks with small maximum degree. Social Networks, 23, 237-243.");
    log.lf(1);
    // Singles lose whole numbers above 2^24: such counts go out as doubles.
    if (large) {
      log.writeline("Some counts exceed 16777216 and are saved in double precision.");
      log.lf(1);
      saved = result.save(s.outputfn, doubledt);
    } else {
      saved = result.save(s.outputfn, singledt);
    }
  }();
  graph.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
