#include "workbench/analysis/centrality/vt_inducedcentrality.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utadjlistds.h"
#include "platform/system/messages.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

const char* const inducedcolumns[9] = {"",
                                       "SumDist",
                                       "Sum_iDist",
                                       "SumOverlap",
                                       "Transtriples",
                                       "Fragmentation",
                                       "SumBetweenness",
                                       "SumEdgeBetween",
                                       "SumRevDist"};

}  // namespace

inducedrecord inducedcentralityrecord(const tadjlist& g, std::int32_t v, std::int32_t k) {
  inducedrecord r;
  const std::int32_t n = g.nr;
  timat d;
  std::int32_t count = 0;
  if (!distancematrix(g, d, count, n)) throw eallocerror();
  r.unreachable = count;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == v) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i || j == v) continue;
      const std::int64_t x = d.iget(i, j);
      if (x <= k) ++r.reach;
      r.sumdist += x;
      r.sumrevdist += n - x;
      if (x > 0) r.suminvdist += 1.0 / static_cast<double>(x);
    }
  }

  // Triples over the lists: a row of bits per node answers k -> m.
  const std::size_t words = (static_cast<std::size_t>(n) + 64) / 64;
  std::vector<std::uint64_t> bits(words * (static_cast<std::size_t>(n) + 1), 0);
  std::vector<std::vector<std::int32_t>> in(static_cast<std::size_t>(n) + 1);
  std::vector<std::int32_t> outcount(static_cast<std::size_t>(n) + 1, 0), incount(outcount);
  auto arc = [&](std::int32_t a, std::int32_t b) {
    return (bits[words * static_cast<std::size_t>(a) + static_cast<std::size_t>(b) / 64] >> (b % 64)) & 1U;
  };
  for (std::int32_t a = 1; a <= n; ++a)
    for (const std::int32_t b : g.altersof(a)) {
      if (b < 1 || b > n || arc(a, b)) continue;
      bits[words * static_cast<std::size_t>(a) + static_cast<std::size_t>(b) / 64] |= std::uint64_t{1} << (b % 64);
      in[static_cast<std::size_t>(b)].push_back(a);
      if (a != b) {
        ++outcount[static_cast<std::size_t>(a)];
        ++incount[static_cast<std::size_t>(b)];
      }
    }
  std::int64_t twopaths = 0;
  for (std::int32_t l = 1; l <= n; ++l)
    for (const std::int32_t a : in[static_cast<std::size_t>(l)]) {
      if (a == l) continue;
      for (const std::int32_t m : g.altersof(l)) {
        if (m == l || m == a || m < 1 || m > n) continue;
        ++twopaths;
        if (arc(a, m)) ++r.transtriples;
      }
    }
  if (twopaths > 0) r.transitivity = static_cast<double>(r.transtriples) / static_cast<double>(twopaths);
  // Each node m adds the pairs of its other senders and the pairs of its other receivers.
  for (std::int32_t m = 1; m <= n; ++m) {
    const double c = incount[static_cast<std::size_t>(m)], o = outcount[static_cast<std::size_t>(m)];
    r.overlap += c * (c - 1) / 2 + o * (o - 1) / 2;
  }

  tsmat e;
  tdvec bet;
  // A worker is never asked to stop, so there false is a lack of work space.
  if (!edgebetweennessmatrix(g, e, bet)) {
    if (!sys::inblockwork() && sys::progress().stopped()) throw sys::stoprequested();
    throw eallocerror();
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == v) continue;
    r.sumbetween += bet.getvalue(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && j != v) r.sumedgebetween += static_cast<double>(e.fget(i, j));
  }
  return r;
}

bool runinducedcentrality(const inducedcentralitysettings& s) {
  logfile log("Induced Centrality", "");
  log.putfn("Input Network:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  bool saved = false;
  [&] {
    tadjlistds g;
    if (!g.load(s.inputfn)) return;
    if (g.nr != g.nc) {
      showerror("Matrix is not square.");
      return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t n = g.nr;
    const std::int32_t k = intsetting(s.kvalue, 0);
    tsmatds out;
    if (!out.allocsize(n, 9)) return;
    out.alloclabels(0);
    out.cdvn.setvalue(1, "W'in" + s.kvalue);
    for (std::int32_t c = 2; c <= 9; ++c) out.cdvn.setvalue(c, inducedcolumns[c - 1]);
    sys::progressmonitor& mon = sys::progress();
    mon.start("Induced centrality", n);
    // A stop during the whole network's record ends the run as one between nodes.
    inducedrecord w;
    try {
      w = inducedcentralityrecord(g, 0, k);
    } catch (const sys::stoprequested&) {
      log.writeline(stoppedlogline);
      return;
    }
    // A worker's copy of the network with one node isolated.
    struct isolated {
      tadjlist h;
    };
    const bool complete = eachnodeblock<inducedrecord>(
        n, [] { return std::make_unique<isolated>(); },
        [&](isolated& x, inducedrecord& r, std::int32_t v) {
          if (!x.h.allocsize(n, n)) throw eallocerror();
          x.h.Copyvalues(g);
          x.h.isolatenode(v);
          r = inducedcentralityrecord(x.h, v, k);
        },
        [&](std::int32_t v, const inducedrecord& r) {
          out.fput(v, 1, static_cast<double>(w.reach - r.reach));
          out.fput(v, 2, static_cast<double>(r.sumdist - w.sumdist));
          out.fput(v, 3, w.suminvdist - r.suminvdist);
          out.fput(v, 4, w.overlap - r.overlap);
          out.fput(v, 5, static_cast<double>(w.transtriples - r.transtriples));
          out.fput(v, 6, static_cast<double>(r.unreachable - w.unreachable));
          out.fput(v, 7, w.sumbetween - r.sumbetween);
          out.fput(v, 8, w.sumedgebetween - r.sumedgebetween);
          out.fput(v, 9, static_cast<double>(w.sumrevdist - r.sumrevdist));
        },
        &mon);
    if (!complete) {
      log.writeline(stoppedlogline);
      return;
    }
    mon.done();
    out.rdvn.copy(g.rdvn);
    saved = out.save(s.outputfn);
    if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    out.title = "Contribution Centrality Measures";
    writematrix(log, out, pagesize, 12, decimals, 1, "0", out.title);
    log.putfn("Output dataset:", s.outputfn);
  }();
  sys::progress().done();
  log.browse();
  return saved;
}

}  // namespace vt
