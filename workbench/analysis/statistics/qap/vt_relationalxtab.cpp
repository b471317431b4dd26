/*
 * Cross-tabulates every pair of a list of square matrices and tests each table by permutation. The
 * whole list is examined before any pair is computed, so a matrix of the wrong shape is refused
 * early. Each pair then goes through one shared tqaptab: the observed table is built, printed and
 * saved, and the permutations follow with their statistics. The saved tables belong to a group
 * committed after the last pair, so a failure or a stop midway keeps none.
 */
#include "workbench/analysis/statistics/qap/vt_relationalxtab.h"

#include <cstdio>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/qap/utqaptab.h"
#include "kernels/qap/utsim.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/statistics/qap/vt_qapcorr.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

// Values from 1E37 up stand for missing. Seven significant digits hide the noise of single
// precision: 0.1 stored as a float prints as "0.1", and 3 as "3" without decimals.
std::string xtabcategory(float v) {
  if (static_cast<double>(v) >= 1E37) return "NA";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The observed table as an integer dataset, the categories its labels.
void xtabdataset(const tqaptab& q, timatds& m, const std::string& title) {
  const ttable& t = q.obstab;
  // Room for at least one cell is allocated even when no category was found; setsize and the label
  // counts then bring the dataset back to the true, possibly zero, size.
  m.allocsize(std::max(t.nr, 1), std::max(t.nc, 1));
  m.alloclabels(0);
  m.setsize(t.nr, t.nc);
  m.rdvn.n = t.nr;
  m.cdvn.n = t.nc;
  for (std::int32_t i = 1; i <= t.nr; ++i) {
    // The category lists count from 0 and the table from 1, so row 1 takes its label from
    // alist[0].
    m.rdvn.setvalue(i, xtabcategory(q.alist[static_cast<std::size_t>(i - 1)]));
    for (std::int32_t j = 1; j <= t.nc; ++j) m.setvalue(i, j, t.at(i, j));
  }
  for (std::int32_t j = 1; j <= t.nc; ++j) m.cdvn.setvalue(j, xtabcategory(q.blist[static_cast<std::size_t>(j - 1)]));
  m.title = title;
}

}  // namespace

bool runrelationalxtab(const relationalxtabsettings& s) {
  logfile log("Relational CrossTabs", logfooter);
  log.putstr("Data Matrices:", s.datasets.empty() ? std::string() : s.datasets.front());
  const std::vector<std::string> names = qapcorrlistlines(s.datasets);
  for (std::size_t t = 1; t < names.size(); ++t) log.putstr("", names[t]);
  log.putstr("# of Permutations:", s.numperm);
  log.putstr("Random seed: ", s.seed);
  log.lf(1);

  tqapsim scan;
  bool square = true, equalsize = true;
  if (!examinedata(names, square, equalsize, scan)) return false;  // the load said why; the log stays unseen
  if (!square) {
    showerror("Some of your matrices are not square. The relational crosstab technique demands square matrices.");
    return false;
  }
  if (!equalsize) {
    showerror(
        "Some of your matrices are not the same size as the others. You can only QAP matrices with the same "
        "dimensions");
    return false;
  }
  tqaptab q;
  // Symmetry is judged over the whole list, not per pair: one asymmetric matrix makes every pair
  // run as asymmetric.
  q.sym = scan.sym;
  q.seed = intsetting(s.seed, 0);
  q.nperm = intsetting(s.numperm, 0);
  // Missing values are not refused here, unlike in the fast correlation; this setting tells the
  // table how to treat them.
  q.naok = s.missing;

  const auto k = static_cast<std::int32_t>(names.size());
  const std::string rule(80, '-');
  tsavegroup outputs;  // every pair's table, or none
  // Each pair is taken once, the later dataset as rows: three names give (2,1), (3,1) and (3,2). A
  // single name gives no pair, and the log then holds only its heading.
  for (std::int32_t t = 2; t <= k; ++t)
    for (std::int32_t u = 1; u < t; ++u) {
      const std::string& xname = names[static_cast<std::size_t>(t - 1)];
      const std::string& yname = names[static_cast<std::size_t>(u - 1)];
      tsmatds x, y;
      if (!x.load(xname)) return false;
      x.ds.closeall();
      if (!y.load(yname)) return false;
      y.ds.closeall();
      log.writeline(rule);
      log.lf(1);
      log.writeline(x.title);
      log.writeline(y.title);
      // Must precede xtabdataset, which reads the table and both category lists from q.
      q.getobserved(x, y);
      const std::string a = barename(xname), b = barename(yname);
      timatds table;
      xtabdataset(q, table, "Cross-Tab of " + a + " (rows|X-Var) * " + b + " (columns|Y-Var)");
      writematrix(log, table, pagesize, 10, decimals, 1, "0", ".");
      if (!table.save(a + "_" + b + s.suffix)) return false;
      // A stop still shows the log with the pairs finished so far, whereas a failed load or save
      // returns with it unseen. The tables named in that log are not kept, because the commit is
      // not reached.
      if (!q.runpermutations(x, y)) {
        log.writeline(stoppedlogline);
        log.browse();
        return false;
      }
      q.obsmeas.title = "Statistics for " + a + " * " + b + " (" + std::to_string(q.nperm) + " permutations)";
      writematrix(log, q.obsmeas, pagesize, 10, 3, 1, "0", ".");
      // The flag also comes from the scan of the list, so one missing off-diagonal cell in any
      // matrix puts the note under every pair.
      if (scan.hasna) {
        log.writeline("Note: Correlation statistic always ignores missing values.");
        log.lf(1);
      }
      log.writeline(rule);
      log.lf(1);
    }
  // Must stay after the loop: committing inside it would leave the earlier tables behind when a
  // later pair fails.
  if (!outputs.commit()) return false;
  log.browse();
  return true;
}

}  // namespace vt
