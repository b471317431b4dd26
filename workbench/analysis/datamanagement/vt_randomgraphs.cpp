/*
 * Builds star graphs and Erdos-Renyi random graphs as square integer matrices and saves them with
 * a log of the run. Each run function turns typed settings into numbers, has the expected memory
 * and output size approved before it allocates, then calls its builder and saves. A star is built
 * and saved in one go. Random graphs share one matrix that is redrawn and written once per graph,
 * and the header follows after the loop, when the number of graphs is settled.
 */
#include "workbench/analysis/datamanagement/vt_randomgraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/datasets/utimatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/progress.h"
#include "platform/system/resources.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

// ---- star graphs ---------------------------------------------------------

std::string stargraphoutputname(const std::string& nodes) { return "Star-" + nodes; }

bool makestargraph(timat& m, std::int32_t n, startype type) {
  if (!m.allocsize(n, n)) return false;
  m.zerofill(true);
  // Each test leaves out the one type that lacks that direction, so an undirected star passes
  // both. With n = 3 it sets (1,2), (2,1), (1,3) and (3,1); with n of 0 or 1 the loop does not run
  // and the matrix stays zero.
  for (std::int32_t k = 2; k <= n; ++k) {
    if (type != startype::instar) m.iput(1, k, 1);
    if (type != startype::outstar) m.iput(k, 1, 1);
  }
  return true;
}

namespace {

// Indexed by the numeric value of startype, so the order here must follow that enum.
const char* const startypenames[3] = {"Out-Star", "In-Star", "Undirected"};

}  // namespace

bool runstargraph(const stargraphsettings& s) {
  tlogfile log("Star Graphs");
  log.putfn("Output dataset", s.outputfn);
  log.putstr("Number of nodes", s.nodes);
  log.putstr("Type of graph", startypenames[static_cast<std::int32_t>(s.type)]);
  log.lf(1);
  std::int32_t n = 0;
  // A negative count has to stop here, because n is cast to an unsigned type below and would
  // become a huge size. Zero is accepted.
  if (strtoint(s.nodes, n, false, 0) != 0 || n < 0) {
    showerror("ERROR: Star Graph: the number of nodes \"" + s.nodes + "\" is not a valid count; nothing was saved.");
    return false;
  }
  const auto nn = static_cast<std::uint64_t>(n);
  // Bytes of one matrix, used for both the memory and the output figure: 100 nodes give 100 * 100
  // * 4 = 40,000.
  const std::uint64_t cells = sys::saturatedproduct(nn, nn, sizeof(std::int32_t));
  if (!sys::resourcesallowed("Star Graph", cells, cells, s.outputfn, true)) return false;
  timatds m;
  if (!makestargraph(m, n, s.type)) {
    log.browse("vantorlog");
    return false;
  }
  m.title = "Star Graph";
  const bool saved = m.save(s.outputfn, integerdt);
  m.ds.closeall();
  if (saved) logtable(log, m);
  log.browse("vantorlog");
  return saved;
}

// ---- Erdos-Renyi random graphs -------------------------------------------

std::string erdosrenyioutputname(const std::string& nodes, const std::string& density, const std::string& graphs) {
  return "ER-" + nodes + "-" + nametoken(density) + "-" + graphs;
}

// For 50 nodes, undirected, at 0.10: 50 * 49 = 2450 ordered pairs, halved to 1225, times 0.10 is
// 122.5, which rounds to 122.
std::int64_t erdosrenyiedges(std::int32_t n, bool undirected, double density) {
  // Widened to 64 bits before multiplying, since n(n-1) no longer fits in 32 bits from n = 46342
  // on.
  const std::int64_t nn = std::max<std::int32_t>(n, 0);
  std::int64_t pairs = nn * (nn - 1);
  if (nn < 2) pairs = 0;
  if (undirected) pairs /= 2;
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(pairs) * density));
}

namespace {

// One candidate pair with its random key. The key is a float, so two candidates can draw equal
// keys; idx, the order of creation, then decides between them.
struct datarec {
  std::int32_t f = 0, t = 0, idx = 0;
  float rand = 0;
};

}  // namespace

bool makeERrandomgraph(timat& mat, std::int32_t n, bool undirected, double density) {
  n = std::max<std::int32_t>(n, 0);
  // Allocates whenever either dimension differs from n, so a run of several graphs allocates for
  // the first and reuses the matrix for the rest.
  if ((mat.nr != n || mat.nc != n) && !mat.allocsize(n, n)) return false;
  drawERgraph(mat, n, undirected, density);
  return true;
}

void drawERgraph(timat& mat, std::int32_t n, bool undirected, double density) {
  std::vector<datarec> candidates;
  // Density 1 yields the count of all candidate pairs, so the vector never has to grow while it is
  // filled.
  candidates.reserve(static_cast<std::size_t>(erdosrenyiedges(n, undirected, 1.0)));
  std::int32_t idx = 0;
  const auto add = [&](std::int32_t f, std::int32_t t) {
    candidates.push_back(datarec{f, t, ++idx, static_cast<float>(random())});
  };
  // Undirected pairs are listed once, with f > t, and mirrored when the edges are written.
  // Directed pairs are listed in both orders; neither branch lists the diagonal.
  if (undirected) {
    for (std::int32_t f = 2; f <= n; ++f)
      for (std::int32_t t = 1; t < f; ++t) add(f, t);
  } else {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (j != i) add(i, j);
  }
  // The clamp keeps the middle iterator of the partial sort inside the vector.
  const auto m = static_cast<std::size_t>(
      std::clamp<std::int64_t>(erdosrenyiedges(n, undirected, density), 0, static_cast<std::int64_t>(idx)));
  // Larger keys first; equal keys in running order, so the set is one sort's.
  std::partial_sort(
      candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(m), candidates.end(),
      [](const datarec& a, const datarec& b) { return a.rand > b.rand || (a.rand == b.rand && a.idx < b.idx); });
  // The matrix may still hold the previous graph's edges.
  mat.zerofill(true);
  for (std::size_t e = 0; e < m; ++e) {
    mat.iput(candidates[e].f, candidates[e].t, 1);
    if (undirected) mat.iput(candidates[e].t, candidates[e].f, 1);
  }
}

erdosrenyiresult runerdosrenyi(const erdosrenyisettings& s) {
  const double density = static_cast<double>(strtoextdef(s.density, 0));
  // Written as a negated range test so that a NaN density is refused too.
  if (!(density >= 0 && density <= 1)) {
    showerror("ERROR: The density must lie between 0 and 1.");
    return erdosrenyiresult::stopped;
  }
  logfile log("Erdos-Renyi Graphs", logbanner);
  const std::int32_t n = std::max<std::int32_t>(intsetting(s.nodes, 0), 0);
  const std::int32_t graphs = std::max<std::int32_t>(intsetting(s.graphs, 0), 0);
  // A candidate record for every pair besides the matrix, then the graphs written.
  const auto nn = static_cast<std::uint64_t>(n);
  const std::uint64_t cells = sys::saturatedproduct(nn, nn, sizeof(std::int32_t));
  // For 50 nodes, undirected, this is 1225 records of 16 bytes, or 19,600 bytes, on top of the
  // 10,000 bytes of the matrix.
  const std::uint64_t pairs =
      sys::saturatedproduct(static_cast<std::uint64_t>(erdosrenyiedges(n, s.undirected, 1.0)), sizeof(datarec));
  if (!sys::resourcesallowed("Erdos-Renyi Random Graphs", cells + pairs,
                             sys::saturatedproduct(cells, static_cast<std::uint64_t>(graphs)), s.outputfn, true)) {
    log.closelogfile();
    return erdosrenyiresult::stopped;
  }
  timatds mat;
  mat.ds.outfile.dt = integerdt;
  sys::progressscope busy("Making random graphs ...", std::max<std::int64_t>(graphs, 1));
  // Seeded once per run: reseeding before every graph repeats a graph
  // whenever the clock has not moved in between.
  randomize();
  for (std::int32_t g = 1; g <= graphs; ++g) {
    if (!makeERrandomgraph(mat, n, s.undirected, density) || !mat.savedat(s.outputfn)) {
      mat.ds.closeall();
      log.closelogfile();
      return erdosrenyiresult::failed;
    }
    if (n > displaylimit) log.writeline("Output suppressed for large network. Run DISPLAY to see values.");
    else writematrix(log, mat, 32000, 0, decimals, 1, "0", ".");
    if (busy.monitor().step(g)) {
      mat.ds.closeall();
      log.closelogfile();
      return erdosrenyiresult::stopped;
    }
  }
  // With no graphs asked for, the loop has not sized the matrix, and the header still needs its n
  // x n dimensions.
  if (graphs == 0 && !mat.allocsize(n, n)) return erdosrenyiresult::failed;
  mat.nm = graphs;
  mat.title = std::string(s.undirected ? "Erdos-Renyi Random Graph with " : "Erdos-Renyi Random Digraph with ") +
              s.density + " density";
  const bool saved = mat.savehdr(s.outputfn);
  mat.ds.closeall();
  if (!saved) {
    log.closelogfile();
    return erdosrenyiresult::failed;
  }
  log.browse();
  return erdosrenyiresult::saved;
}

}  // namespace vt
