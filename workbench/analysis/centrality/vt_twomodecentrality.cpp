/*
 * Computes four centralities for both modes of a 2-mode matrix by treating it as a bipartite
 * graph. twomodecentrality reduces the cells to ties, takes degree from counts, closeness and
 * betweenness from one pass of searches over the joint graph, and the eigenvector scores from the
 * first singular vectors of the 0/1 matrix. runtwomodecentrality wraps it with loading, labels,
 * saving and the log. After a stop the measures are incomplete, and the caller has to check for
 * that before using them.
 */
#include "workbench/analysis/centrality/vt_twomodecentrality.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

double twomodemaxbetweenness(std::int64_t a, std::int64_t b) {
  // An empty mode has no betweenness to reach, and the test also prevents a division by b = 0
  // below.
  if (a < 1 || b < 1) return 0;
  // Both divisions are on integers. For a = 3 and b = 2, s is 1 and t is 0, so the result is 16 -
  // 8 - 0 = 8.
  const double s = static_cast<double>((a - 1) / b), t = static_cast<double>((a - 1) % b), bb = static_cast<double>(b);
  return bb * bb * (s + 1) * (s + 1) + bb * (s + 1) * (2 * t - s - 1) - t * (2 * s - t + 3);
}

void twomodecentrality(const tsmat& x, tsmat& rows, tsmat& cols) {
  const std::int32_t p = x.nr, q = x.nc;
  rows.allocsize(p, 4);
  cols.allocsize(q, 4);
  // A missing cell is no tie.
  auto tie = [&x](std::int32_t i, std::int32_t j) {
    const double v = static_cast<double>(x.fget(i, j));
    return v > 0 && v < 1E37;
  };
  // Rows are nodes 1 to p and columns follow as p + 1 to p + q: with 3 rows, column 2 is node 5.
  // The reads of bet and far below use the same offset.
  tadjlist g;
  g.allocsize(p + q, p + q);
  std::vector<double> coldeg(static_cast<std::size_t>(q) + 1, 0);
  // Holds 1 for a tie and 0 otherwise, so tie strengths do not affect the singular vectors.
  tsmat b;
  b.allocsize(p, q);
  for (std::int32_t i = 1; i <= p; ++i) {
    double deg = 0;
    for (std::int32_t j = 1; j <= q; ++j) {
      const bool t = tie(i, j);
      b.fput(i, j, t ? 1 : 0);
      if (!t) continue;
      deg += 1;
      coldeg[static_cast<std::size_t>(j)] += 1;
      g.addedge(i, p + j);
    }
    // A row can have at most q ties, so 3 ties among 4 columns give 0.75.
    rows.fput(i, 1, deg / q);
  }
  for (std::int32_t j = 1; j <= q; ++j) cols.fput(j, 1, coldeg[static_cast<std::size_t>(j)] / p);

  tsvec bet, far;
  tdvec rcl;
  // A stop is said by the caller; any other false is a lack of work space.
  if (!betweennessanddistancesums(g, bet, far, rcl, &sys::progress(), 0) && !sys::progress().stopped())
    throw eallocerror();
  const double mrow = twomodemaxbetweenness(p, q), mcol = twomodemaxbetweenness(q, p);
  // A distance sum of zero or a missing one gives closeness 0 instead of a meaningless quotient.
  auto closeness = [](double top, double sum) { return sum > 0 && sum < 1E37 ? top / sum : 0.0; };
  for (std::int32_t i = 1; i <= p; ++i) {
    // The numerator is the smallest possible distance sum: 1 to each of the q columns and 2 to
    // each of the other p - 1 rows. With p = 3 and q = 2 it is 6, and a row that reaches this sum
    // scores 1.
    rows.fput(i, 2, closeness(static_cast<double>(q) + 2.0 * p - 2, far.getvalue(i)));
    // The maximum is 0 when one row faces one column, so the test avoids dividing by it.
    rows.fput(i, 3, mrow > 0 ? bet.getvalue(i) / mrow : 0);
  }
  for (std::int32_t j = 1; j <= q; ++j) {
    cols.fput(j, 2, closeness(static_cast<double>(p) + 2.0 * q - 2, far.getvalue(p + j)));
    cols.fput(j, 3, mcol > 0 ? bet.getvalue(p + j) / mcol : 0);
  }

  // Rows always take the left vector, columns the right one.
  tsvec left, right;
  // A matrix wider than it is tall is transposed, so that the routine gets at least as many rows
  // as columns. The vectors then change sides: the left one of t belongs to the columns of x.
  if (p < q) {
    tsmat t;
    t.allocsize(q, p);
    for (std::int32_t i = 1; i <= p; ++i)
      for (std::int32_t j = 1; j <= q; ++j) t.fput(j, i, b.fget(i, j));
    firstsingularvectors(right, left, t);
  } else {
    firstsingularvectors(left, right, b);
  }
  for (std::int32_t i = 1; i <= p && i <= left.n; ++i) rows.fput(i, 4, left.getvalue(i));
  for (std::int32_t j = 1; j <= q && j <= right.n; ++j) cols.fput(j, 4, right.getvalue(j));
}

bool runtwomodecentrality(const twomodecentralitysettings& s) {
  logfile log("2-Mode Centrality", "");
  log.dataset(s.inputfn);
  log.putfn("Output ROW measures:", s.rowfn);
  log.putfn("Output COLUMN measures:", s.colfn);
  log.lf(1);
  bool saved = false;
  [&] {
    tsmatds x;
    if (!x.load(s.inputfn)) return;
    if (const std::int64_t missing = countmissingcellsin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    tsmatds rows, cols;
    sys::progress().start("2-Mode Centrality", static_cast<std::int64_t>(x.nr) + x.nc);
    twomodecentrality(x, rows, cols);
    // twomodecentrality returns normally after a stop, so the unfinished measures are dropped
    // here, before any save.
    if (sys::progress().checkstop()) {
      log.writeline(stoppedlogline);
      return;
    }
    // Labels can be set only now, because twomodecentrality gives both matrices their size.
    for (tsmatds* m : {&rows, &cols}) {
      m->alloclabels(0);
      m->cdvn.setvalue(1, "Degree");
      m->cdvn.setvalue(2, "Closeness");
      m->cdvn.setvalue(3, "Betweenness");
      m->cdvn.setvalue(4, "Eigenvector");
    }
    rows.rdvn.copy(x.rdvn);
    // Each column of x is a row in this dataset, so its column labels become row labels.
    cols.rdvn.copy(x.cdvn);
    rows.title = "2-Mode Centrality Measures for ROWS of " + barename(s.inputfn);
    cols.title = "2-Mode Centrality Measures for COLUMNS of " + barename(s.inputfn);
    tsavegroup outputs;  // the rows' and the columns' measures are one save
    const bool rowok = rows.save(s.rowfn);
    if (!rowok) log.writeline("ERROR: The output dataset " + s.rowfn + " could not be saved.");
    const bool colok = cols.save(s.colfn);
    if (!colok) log.writeline("ERROR: The output dataset " + s.colfn + " could not be saved.");
    writematrix(log, rows, pagesize, 10, decimals, 1, "0", rows.title);
    writematrix(log, cols, pagesize, 10, decimals, 1, "0", cols.title);
    // The group is committed only when both saves worked; otherwise the function returns false.
    saved = rowok && colok && outputs.commit();
  }();
  sys::progress().done();
  log.browse();
  return saved;
}

}  // namespace vt
