/*
 * Computes seven cohesion measures for each matrix of a two-mode dataset and saves them as one row
 * per matrix. twomodecohesion turns the cells into a bipartite graph, searches it from each node
 * for the distance measures, and then counts shared columns between rows for transitivity.
 * runtwomodecohesion sizes the result from the header, loads and measures one matrix at a time,
 * and saves before it prints.
 */
#include "workbench/analysis/cohesion/vt_twomodecohesion.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// The names label the columns in the order in which twomodecohesion fills value[0] to value[6];
// the two must change together.
const char* const twomodemeasurenames[7] = {"Density",       "Avg Dist",     "Radius",   "Diameter",
                                            "Fragmentation", "Transitivity", "Norm Dist"};

twomodemeasures twomodecohesion(const tmat& x) {
  twomodemeasures r;
  const std::int32_t nr = x.nr, nc = x.nc, n = nr + nc;
  const double miss = static_cast<double>(missingvalue);
  // Rows 0..nr-1, columns nr..n-1, as one undirected list per node.
  std::vector<std::vector<std::int32_t>> nb(static_cast<std::size_t>(n));
  std::int64_t ties = 0;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      const double v = x.fget(i, j);
      if (v > 0 && v < 1E37) {  // a missing cell is no tie
        // Columns are numbered after the rows: with nr = 3, cell (1, 1) links node 0 and node 3.
        // Each tie enters both lists, so a search can cross it either way.
        nb[static_cast<std::size_t>(i - 1)].push_back(nr + j - 1);
        nb[static_cast<std::size_t>(nr + j - 1)].push_back(i - 1);
        ++ties;
      }
    }
  r.value[0] = nr > 0 && nc > 0 ? static_cast<double>(ties) / (static_cast<double>(nr) * nc) : 0;

  // One search per node.
  std::vector<std::int32_t> dist(static_cast<std::size_t>(n)), queue(static_cast<std::size_t>(n));
  long double sum = 0;
  std::int64_t reached = 0, unreached = 0;
  std::int32_t radius = 0, diameter = 0;
  for (std::int32_t a = 0; a < n; ++a) {
    std::fill(dist.begin(), dist.end(), -1);
    dist[static_cast<std::size_t>(a)] = 0;
    std::size_t head = 0, tail = 0;
    queue[tail++] = a;
    std::int32_t ecc = 0;
    while (head < tail) {
      const std::int32_t u = queue[head++];
      const std::int32_t du = dist[static_cast<std::size_t>(u)];
      for (const std::int32_t w : nb[static_cast<std::size_t>(u)])
        if (dist[static_cast<std::size_t>(w)] < 0) {
          dist[static_cast<std::size_t>(w)] = du + 1;
          queue[tail++] = w;
          sum += du + 1;
          // Nodes are discovered in order of distance, so the last value assigned is the largest,
          // which is the eccentricity of a.
          ecc = du + 1;
        }
    }
    // tail counts the visited nodes including a itself, hence the - 1. Each pair is met from both
    // ends here and in sum, so the average is not affected.
    reached += static_cast<std::int64_t>(tail) - 1;
    unreached += n - static_cast<std::int64_t>(tail);
    // An isolated node has eccentricity 0 and is left out; otherwise it would force the radius to
    // 0.
    if (ecc > 0 && (radius == 0 || ecc < radius)) radius = ecc;
    diameter = std::max(diameter, ecc);
  }
  r.value[1] = reached > 0 ? static_cast<double>(sum / reached) : 0;
  r.value[2] = radius > 0 ? radius : n;
  r.value[3] = diameter;
  // The divisor is the number of ordered pairs, matching unreached, which also counts a pair from
  // both ends. A single node has no pairs, so the value is missing.
  r.value[4] = n > 1 ? static_cast<double>(unreached) / (static_cast<double>(n) * (n - 1)) : miss;

  // Paths b - c - d - e (b <> d, c <> e): for rows b, d sharing s columns,
  // s (deg d - 1) paths, of which s (s - 1) close at (b, e).
  std::vector<std::int32_t> shared(static_cast<std::size_t>(nr), 0);
  std::vector<std::int32_t> touched;
  long double closed = 0, paths = 0;
  for (std::int32_t b = 0; b < nr; ++b) {
    touched.clear();
    for (const std::int32_t c : nb[static_cast<std::size_t>(b)])
      for (const std::int32_t d : nb[static_cast<std::size_t>(c)])
        if (d != b && shared[static_cast<std::size_t>(d)]++ == 0) touched.push_back(d);
    for (const std::int32_t d : touched) {
      const long double s = shared[static_cast<std::size_t>(d)];
      closed += s * (s - 1);
      paths += s * (static_cast<long double>(nb[static_cast<std::size_t>(d)].size()) - 1);
      // shared must be all zero for the next b; clearing just the touched rows avoids a full sweep
      // each time.
      shared[static_cast<std::size_t>(d)] = 0;
    }
  }
  r.value[5] = paths > 0 ? static_cast<double>(closed / paths) : miss;
  // In a complete bipartite graph nodes of the same set are 2 apart and nodes of different sets 1
  // apart. For nr = 2 and nc = 3 the ordered pairs sum to 4 + 12 + 12 = 28, as does 2 * (2 * 1 + 3
  // * 4).
  const double complete = 2.0 * (static_cast<double>(nr) * (nr - 1) + static_cast<double>(nc) * (nr + nc - 1));
  r.value[6] = sum > 0 ? complete / static_cast<double>(sum) : miss;
  return r;
}

bool runtwomodecohesion(const twomodesettings& s) {
  logfile log("2-Mode Cohesion", "");
  log.putfn("Input dataset:", s.ifn);
  log.putfn("Output cohesion measures:", s.ofn);
  log.lf(1);
  tsmatds x, result;
  if (!x.loadhdr(s.ifn)) return false;
  const std::int32_t nm = x.nm;
  if (const std::int64_t missing = countmissingcellsin(s.ifn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  if (!result.allocsize(nm, 7) || !result.alloclabels(0)) return false;
  result.title = "2-Mode Cohesion Measures for " + barename(s.ifn) + " dataset.";
  for (std::int32_t c = 1; c <= 7; ++c) result.cdvn.setvalue(c, twomodemeasurenames[c - 1]);
  for (std::int32_t m = 1; m <= nm; ++m) {
    // Each load replaces the cells of x, so a matrix is measured before the next one is read. A
    // failed load leaves before anything is saved.
    if (!x.loaddat()) return false;
    const twomodemeasures t = twomodecohesion(x);
    const std::string label = x.getmatlabel(m);
    // A matrix without a label is named by its position, such as "Matrix 2".
    result.rdvn.setvalue(m, label.empty() ? "Matrix " + std::to_string(m) : label);
    for (std::int32_t c = 1; c <= 7; ++c) result.fput(m, c, t.value[c - 1]);
  }
  x.ds.closeall();
  const bool saved = result.save(s.ofn);
  writematrix(log, result, pagesize, 10, decimals, 1, "0", result.title);
  log.writeline(
      "NOTE: If fragmentation is > 0, the graph is disconnected. All measures based on lengths of geodesics are "
      "computed within components.");
  log.lf(1);
  log.writeline("Density is the number of ties divided by n*m, where these no. of rows and cols in matrix.");
  log.writeline("Avg Dist is the average geodesic path length in the bipartite graph, within components.");
  log.writeline("Radius is the smallest eccentricity in the bipartite graph, within components.");
  log.writeline("Diameter is the length of the longest geodesic in the bipartite graph, within components.");
  log.writeline(
      "Transitivity is the no. of quadruples with 4 legs divided by no. with 3 or more legs, in bipartite graph.");
  log.writeline("Norm Dist is Avg Dist divided into minimum possible in bipartite graph of given node-set sizes.");
  log.browse();
  return saved;
}

}  // namespace vt
