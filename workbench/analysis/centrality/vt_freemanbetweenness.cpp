/*
 * Computes Freeman node or edge betweenness for one square dataset and carries each run from
 * loading to a saved matrix and a displayed log. Both runs first reduce the input to a 0/1 matrix
 * with loadsquare, then call a kernel under a progress scope and test for a stop before they test
 * for failure. The edge run can then hand its matrices to the hierarchy, which overwrites them
 * while it removes ties. Nodes are numbered from 1, and vectors indexed by node leave slot 0
 * unused.
 */
#include "workbench/analysis/centrality/vt_freemanbetweenness.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/groups/ucomponents.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"

namespace vt {

using namespace vt::forms;

// One object is built on the first call and returned by reference, so what a dialog stores is what
// the run reads and what the next dialog starts from.
betweennesssettings& betweennessoptions() {
  static betweennesssettings the;
  return the;
}

namespace {

std::string fixed(double x, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", d, x);
  return buf;
}

// Load, square check and the several-levels warning shared by both runs;
// false ends the run with the log closed unseen.
bool loadsquare(const std::string& fn, simatrix& m, logfile& log) {
  if (m.load(fn) != 0) {
    log.closelogfile();
    return false;
  }
  if (!m.square()) {
    showerror("ERROR: File " + fn + " does not contain a square matrix.");
    log.closelogfile();
    return false;
  }
  if (m.df.nl > 1) log.writeline("WARNING: At present, this procedure only reads the first matrix in a dataset.");
  // The whole cells round a small or a large value to no tie: every cell
  // above 0 is a tie, read from the single-precision cells.
  smatrix cells;
  if (cells.load(fn) != 0 || cells.nr != m.nr || cells.nc != m.nc) {
    log.closelogfile();
    return false;
  }
  if (const std::int64_t missing = countmissingties(cells); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      const extended x = cells.fget(i, j);
      m.iput(i, j, x > 0 && x < missingthreshold ? 1 : 0);
    }
  return true;
}

// Weak components of the ties (cells above 0), numbered 1.. in order of
// their lowest node.
std::int32_t weakcomponents(const simatrix& a, std::vector<std::int32_t>& comp) {
  sivector labels;
  std::int32_t count = 0;
  simatweakcomponents(a, labels, count);
  comp.assign(static_cast<std::size_t>(a.nr) + 1, 0);
  for (std::int32_t i = 1; i <= labels.n; ++i) comp[static_cast<std::size_t>(i)] = labels.at(i);
  return count;
}

}  // namespace

bool nodebetweennessrun(const betweennesssettings& s) {
  logfile log("Freeman betweenness centrality", logbanner);
  log.dataset(s.nodeinput);
  log.lf(2);
  simatrix m;
  if (!loadsquare(s.nodeinput, m, log)) return false;
  log.lf(1);
  log.writeline("Important note: This routine cannot handle valued data, so it binarizes your data automatically.");
  log.writeline("                It DOES handle directed (non-symmetric) data, so it does NOT symmetrize.");
  log.lf(1);

  const std::int32_t n = m.nr;
  smatrix table;
  bool stopped = false, computed = false;
  {
    sys::progressscope wait("Calculating ...", 0);
    computed = nodebetweenness(m, table);
    // The stop flag is copied out while the scope, and with it the monitor, still exists.
    stopped = wait.monitor().stopped();
  }
  if (stopped) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  // Not stopped: the kernel's work space could not be had.
  if (!computed) throw eallocerror();
  table.rdvn.copy(m.rdvn);
  table.cdvn.sput(1, "Betweenness");
  table.cdvn.sput(2, "nBetweenness");
  if (table.save(s.nodeoutput) != 0) {
    log.closelogfile();
    return false;
  }
  lastoutput = s.nodeoutput;

  // Sorting waits until after the save: the dataset keeps the input's node order, and the printed
  // table alone is reordered by its first column.
  table.sortrows(1, 'D');
  smatrix stats;
  colstats(table, stats, true);
  double top = 0;
  for (std::int32_t i = 1; i <= n; ++i) top = std::max(top, static_cast<double>(table.fget(i, 1)));
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) sum += top - static_cast<double>(table.fget(i, 1));
  log.lf(1);
  log.writeline("Un-normalized centralization: " + fixed(sum, 3));

  const double denom = (static_cast<double>(n) - 1) * (n - 1) * (n - 2);
  // With four nodes scoring 3, 0, 0 and 0, sum is 9 and denom is 3 * 3 * 2 = 18, so c = 200 * 9 /
  // 18 = 100. For n up to 2 denom is not positive and the plain sum is used.
  double c = denom > 0 ? 200 * sum / denom : sum;
  bool sym = true;
  // m holds 0/1 ties by now, so valued cells 2 and 5 facing each other count as symmetric; a
  // one-way tie halves the index.
  m.checksymmetry(sym);
  if (!sym) c /= 2;

  table.display(log, pagesize, 13, decimals);
  // The statistics without their last row ("N Missing").
  smatrix shown;
  if (shown.allocsize(stats.nr - 1, stats.nc) == 0) {
    for (std::int32_t i = 1; i < stats.nr; ++i)
      for (std::int32_t j = 1; j <= stats.nc; ++j) shown.fput(i, j, stats.fget(i, j));
    shown.alloclabels(0);
    for (std::int32_t i = 1; i < stats.nr; ++i) shown.rdvn.sput(i, stats.rdvn.sget(i));
    shown.cdvn.copy(stats.cdvn);
    shown.title = "DESCRIPTIVE STATISTICS FOR EACH MEASURE";
    shown.display(log, pagesize, 13, decimals);
  }
  log.writeline("Network Centralization Index = " + fixed(c, 2) + "%");
  log.lf(1);
  log.writeline("Output actor-by-centrality measure matrix saved as dataset " + s.nodeoutput);
  log.browse();
  return true;
}

// Each pass recomputes e for the ties left in a, finds the highest value, clears the ties that
// reach it and counts the weak components again. a must come in as 0/1 and is thinned in place;
// e's column labels become the partition's row names.
bool edgebetweennesshierarchy(simatrix& a, smatrix& e, logfile& log, const betweennesssettings& s) {
  const std::int32_t n = a.nr;
  std::int32_t comps = 0, recorded = 0, ties = 2;
  std::vector<std::vector<std::int32_t>> levels;
  std::vector<double> values;
  smatrix table;
  std::vector<std::int32_t> comp;
  const std::int64_t passes = static_cast<std::int64_t>(n) * n;
  // ties starts at 2 just to enter the loop. n * n passes exceed the n * (n - 1) arcs there are to
  // remove, so the cap bounds the loop even if a pass removes nothing.
  for (std::int64_t pass = 0; comps < n && ties > 1 && pass < passes; ++pass) {
    // Leaving the loop here keeps the levels recorded so far, and the diagram and partition are
    // still built from them; the caller checks for the stop afterwards.
    if (!edgebetweennesstables(a, e, table) || sys::progress().stopped()) break;
    double top = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (i != j) top = std::max(top, static_cast<double>(e.fget(i, j)));
    if (top < 0.0003) break;
    // Tied arcs whose sums came out a rounding apart in the single-precision
    // cells all fall at this level.
    const double reach = top - 4 * static_cast<double>(std::numeric_limits<float>::epsilon()) * top;
    ties = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        // With top = 12, reach is about 11.999994: an arc at 11.999999 is cleared along with the
        // one at 12, and an arc at 11.9 stays. Diagonal cells are cleared too.
        const bool keep = i != j && a.iget(i, j) > 0 && static_cast<double>(e.fget(i, j)) < reach;
        a.iput(i, j, keep ? 1 : 0);
        ties += keep ? 1 : 0;
      }
    comps = weakcomponents(a, comp);
    // Removing ties can split components but not join them, so comps never falls. If five passes
    // give 1, 1, 3, 3 and 6 components, passes 1, 3 and 5 are recorded, each with the value whose
    // removal led to it.
    if (comps > recorded) {
      levels.push_back(comp);
      values.push_back(top);
      recorded = comps;
    }
  }

  // Nodes ordered by their components level by level: levels only split, so
  // every level's components are runs of neighbours.
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  // The first level that separates two nodes decides their order by component number; nodes that
  // no level separates compare equal, and the stable sort leaves them in number order.
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
    for (const auto& l : levels)
      if (l[static_cast<std::size_t>(x)] != l[static_cast<std::size_t>(y)])
        return l[static_cast<std::size_t>(x)] < l[static_cast<std::size_t>(y)];
    return false;
  });
  log.lf(1);
  log.writeline("Hierarchical Components");
  log.lf(1);
  // One column of three per node: its number down the header, "XXX" joining
  // it with the next node while both are in one component.
  std::int32_t digits = 1;
  for (std::int32_t k = n; k >= 10; k /= 10) ++digits;
  for (std::int32_t d = digits - 1; d >= 0; --d) {
    std::string line = d == 0 ? "Value    " : "         ";
    for (const std::int32_t v : order) {
      std::int32_t p = 1;
      for (std::int32_t q = 0; q < d; ++q) p *= 10;
      // Node 42 prints 4 on the tens line and 2 below it; node 7 leaves the tens line blank, as it
      // is less than p = 10.
      line += v >= p || d == 0 ? std::string(1, static_cast<char>('0' + (v / p) % 10)) + "  " : "   ";
    }
    log.writeline(line);
  }
  for (std::size_t l = 0; l < levels.size(); ++l) {
    std::string cell = fixed(values[l], 3);
    // Pads to the nine characters of the header's "Value    " so that the node columns line up; a
    // text of nine or more still gets one blank.
    std::string line = cell + std::string(cell.size() < 9 ? 9 - cell.size() : 1, ' ');
    for (std::size_t p = 0; p < order.size(); ++p) {
      const std::int32_t v = order[p];
      // Order 1, 2, 3 with labels 1, 1, 2 prints "XXXX  X  ": node 1 is joined to node 2, and the
      // last node has no neighbour to test.
      const bool joined = p + 1 < order.size() &&
                          levels[l][static_cast<std::size_t>(v)] == levels[l][static_cast<std::size_t>(order[p + 1])];
      line += joined ? "XXX" : "X  ";
    }
    log.writeline(line);
  }
  log.lf(1);

  simatrix part;
  const std::int32_t nl = static_cast<std::int32_t>(levels.size());
  if (part.allocsize(n, nl) != 0 || part.alloclabels(0) != 0) {
    log.writeline("ERROR: The partition matrix could not be made.");
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i) part.rdvn.sput(i, e.cdvn.sget(i));
  for (std::int32_t l = 1; l <= nl; ++l) {
    part.cdvn.sput(l, fixed(values[static_cast<std::size_t>(l - 1)], 3));
    for (std::int32_t i = 1; i <= n; ++i)
      part.iput(i, l, levels[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(i)]);
  }
  if (part.save(s.partitionoutput) != 0) {
    log.writeline("ERROR: The partition matrix could not be saved as dataset " + s.partitionoutput);
    return false;
  }
  return true;
}

bool edgebetweennessrun(const betweennesssettings& s) {
  logfile log("Edge betweenness centrality", logbanner);
  log.dataset(s.edgeinput);
  log.lf(2);
  simatrix m;
  if (!loadsquare(s.edgeinput, m, log)) return false;
  log.lf(1);
  log.writeline("Important note: this routine binarizes but does NOT symmetrize.");
  log.lf(1);

  smatrix table, e;
  if (e.copydef(m) != 0) {
    log.closelogfile();
    return false;
  }
  // The edge matrix and the partition are renamed into place together.
  tsavegroup outputs;
  sys::progressscope wait("Calculating ...", 0);
  const bool computed = edgebetweenness(m, e, table);
  if (wait.monitor().stopped()) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  // Not stopped: the kernel's work space could not be had.
  if (!computed) throw eallocerror();
  e.df.nl = 1;
  // One level of singles whatever the input's cells: the values have halves.
  e.df.outdf.dt = singledt;
  e.title = "Edge Betweenness";
  e.display(log, pagesize, -1, decimals);
  // Both the display and the save have to precede the hierarchy, which refills e for the thinned
  // network.
  bool saved = e.save(s.edgeoutput) == 0;
  if (saved) lastoutput = s.edgeoutput;
  bool partsaved = false;
  if (s.hierarchical) partsaved = edgebetweennesshierarchy(m, e, log, s);
  wait.monitor().done();
  // A stop during the hierarchy returns ahead of commit(), so neither dataset is renamed into
  // place.
  if (wait.monitor().stopped()) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  if (!outputs.commit()) saved = partsaved = false;
  if (saved) log.writeline("Output actor-by-actor matrix of edge centralities saved as dataset " + s.edgeoutput);
  else log.writeline("ERROR: The matrix of edge centralities could not be saved as dataset " + s.edgeoutput);
  if (partsaved) log.writeline("Output actor-by-value partition matrix saved as dataset " + s.partitionoutput);
  log.browse();
  return saved;
}

}  // namespace vt
