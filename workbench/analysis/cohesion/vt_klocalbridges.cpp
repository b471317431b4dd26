/*
 * Computes, for each tie of a network, how long the detour becomes without it, and writes the
 * results as datasets and to the log. klocalbridgeextents handles one matrix: it lays a background
 * for the other cells, gets one extent per arc from localbridgeextents and writes these over the
 * background. runklocalbridges calls it matrix by matrix, appending each result to the output, and
 * writes the header once the number of finished matrices is known. Node statistics follow only for
 * a single matrix whose non-adjacent cells do not hold distances.
 */
#include "workbench/analysis/cohesion/vt_klocalbridges.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "kernels/paths/ulocalbridges.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utstatstable.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// The largest n whose matrix is still printed in the log; above it the log only says how to
// display the saved dataset.
constexpr std::int32_t klocalprintlimit = 250;

}  // namespace

bool klocalbridgeextents(const tsmat& network, const klocalbridgessettings& s, tsmat& ext, std::int64_t& ties) {
  const std::int32_t n = std::min(network.nr, network.nc);
  tefficientadjlist g;
  if (!g.copyfromtsmat(network, 0, false)) return false;
  if (!ext.allocsize(n, n)) return false;
  if (s.nonadjacent == 1) {
    g.getdistances(ext);
  } else {
    // Any code other than 1 and 2 gives a background of zeros.
    const float start = s.nonadjacent == 2 ? static_cast<float>(missingvalue) : 0.0f;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) ext.setvalue(i, j, start);
  }
  // Packs the ties row by row, so the arcs of node i sit at positions first[i] to first[i + 1] -
  // 1. The result d uses the same positions. The test j <= n drops columns beyond the square part
  // when the matrix has more columns than rows.
  packedarcs arcs;
  arcs.build(n, [&](auto arc) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (const std::int32_t j : g.altersof(i))
        if (j <= n) arc(i, j);
  });
  const std::vector<std::int32_t>& first = arcs.off;
  const std::vector<std::int32_t>& heads = arcs.head;
  std::vector<std::int32_t> d;
  {
    // The waiting window's stop is polled between blocks of sources.
    sys::progressscope bar("Calculating ...", std::max(n, 1));
    if (!localbridgeextents(arcs, d)) return false;
  }
  ties = 0;
  std::int32_t largest = -1;  // the largest finite extent of a tie
  // Stands in for a disconnected tie until the largest finite extent is known, which takes the
  // whole loop. It differs from both constant backgrounds, 0 and missing.
  constexpr float marker = -1;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t a = first[static_cast<std::size_t>(i)]; a < first[static_cast<std::size_t>(i) + 1]; ++a) {
      const std::int32_t j = heads[static_cast<std::size_t>(a)];
      // A self-tie is neither counted nor written, so the diagonal keeps its background.
      if (j == i) continue;
      ++ties;
      const std::int32_t x = d[static_cast<std::size_t>(a)];
      float v = static_cast<float>(x);
      // A shortest path among n nodes has at most n - 1 arcs, so a value of n or more means that
      // no other path exists.
      if (x < n) largest = std::max(largest, x);
      else if (s.disconnected == 0) v = static_cast<float>(missingvalue);
      else if (s.disconnected == 1) v = marker;
      else v = static_cast<float>(n);
      ext.setvalue(i, j, v);
    }
  if (s.disconnected == 1) {
    // With finite extents 2, 3 and 4, largest is 4 and the disconnected ties get 5. When it is
    // still -1, no tie had a finite extent and they get n.
    const float fill = largest >= 0 ? static_cast<float>(largest + 1) : static_cast<float>(n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (ext.getvalue(i, j) == marker) ext.setvalue(i, j, fill);
  }
  return true;
}

bool runklocalbridges(const klocalbridgessettings& s) {
  logfile log("K-LOCAL BRIDGES", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Val. for non-adjacent pairs:", klocalnonadjacent[std::clamp(s.nonadjacent, 0, 2)]);
  log.putstr("Val. for disconnected pairs:", klocaldisconnected[std::clamp(s.disconnected, 0, 2)]);
  log.lf(1);
  tsmatds net;
  tsmatds ext;
  bool saved = false;
  // The extents and the stats are renamed into place together at the end;
  // a run that fails leaves every earlier dataset whole.
  tsavegroup outputs;
  // The work sits in a lambda so that an early return skips only the rest of it: the files are
  // still closed and the log still shown, with saved left false.
  [&] {
    if (!net.loadhdr(s.inputfn) || !squareinput(s.inputfn, net.nr, net.nc)) return;
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t n = net.nr;
    const std::int32_t levels = net.nm;
    std::int32_t done = 0;
    for (std::int32_t m = 1; m <= levels; ++m) {
      if (!net.loaddat()) break;
      tsmatds one;
      std::int64_t ties = 0;
      // A stop here ends the loop but keeps the matrices already written: stopped in the third of
      // five, done is 2 and the header will announce 2.
      if (!klocalbridgeextents(net, s, one, ties)) break;
      if (m == 1) {
        // Only the first matrix sets up ext, which takes its definition from the input; later ones
        // overwrite the cells and are saved in turn.
        if (!ext.copydef(net) || !ext.allocsize(n, n)) return;
        ext.title = "K-Local Bridge Distances";
      }
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) ext.setvalue(i, j, one.getvalue(i, j));
      log.writeline("Number of ties: " + intstr(ties, 0));
      if (n > klocalprintlimit) {
        log.writeline("Run Display on " + barename(s.outputfn) + " to see results.");
        log.lf(1);
      } else {
        writematrix(log, ext, pagesize, -1, 0, 1, "0", ".");
      }
      if (!ext.savedat(s.outputfn, 0)) return;
      ++done;
    }
    net.ds.closeall();
    if (done == 0) return;
    // The header announces the matrices written, written after the last.
    ext.nm = done;
    if (!ext.savehdr(s.outputfn)) return;
    // With geodesic distances as background, the statistics would mix them with the extents, so
    // that choice goes without a node dataset.
    if (levels == 1 && done == 1 && s.nonadjacent != 1) {
      // Zeros become missing so that non-adjacent pairs do not count as extents of 0. This must
      // come after savedat, because the saved matrix keeps its zeros.
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j)
          if (std::fabs(ext.getvalue(i, j)) < 0.0003f) ext.setvalue(i, j, static_cast<float>(missingvalue));
      tsmatds stats;
      if (!descriptivestatstable(stats, ext, false)) return;
      writematrix(log, stats, pagesize, 9, 1, 1, "0", ".");
      if (!stats.save(s.statsfn) || !(saved = outputs.commit())) return;
      log.lf(1);
      log.outfile("Bridging extents saved as dataset ", s.outputfn);
      log.outfile("Node-level stats saved as dataset ", s.statsfn);
    } else {
      if (!(saved = outputs.commit())) return;
      log.outfile("Bridging extents saved as dataset ", s.outputfn);
    }
    log.lf(1);
  }();
  net.ds.closeall();
  ext.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
