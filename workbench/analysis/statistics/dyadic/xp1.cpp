#include "workbench/analysis/statistics/dyadic/xp1.h"

#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/stats/up1model.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

p1settings& p1settingsnow() {
  static p1settings s;
  return s;
}

namespace {

constexpr smallint p1averagelinkage = 3;  // clusters joined by the size-weighted average

bool p1labelled(smatrix& m, const matrix& net, std::int32_t cols) {
  if (m.allocsize(net.nr, cols) != 0 || m.alloclabels(0) != 0) return false;
  for (std::int32_t i = 1; i <= net.nr; ++i) m.rdvn.lput(i, net.rdvn.lget(i));
  if (cols == net.nc)
    for (std::int32_t j = 1; j <= cols; ++j) m.cdvn.lput(j, net.cdvn.lget(j));
  return true;
}

}  // namespace

bool p1pass(const std::string& input, const p1settings& s) {
  logfile log("P1", logbanner);
  log.dataset(input);
  log.lf(2);

  // The four outputs are one save: a failure leaves the earlier ones as they were.
  tsavegroup outputs;
  bmatrix net;
  if (net.load(input) != 0) return false;
  if (!net.square()) {
    showerror("ERROR: File " + input + " does not contain a square matrix.");
    return false;
  }
  std::int32_t hr = 0, hc = 0, levels = 1;
  peekheader(input, hr, hc, levels);
  if (levels > 1) {
    showerror("ERROR: File " + input + " must only contain one matrix.");
    return false;
  }
  const std::int32_t n = net.nr;
  if (!clusterablesize(input, n)) return false;
  if (const std::int64_t missing = countmissingtiesin(input, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const auto un = static_cast<std::size_t>(n);
  std::vector<std::int32_t> x(un * un, 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      x[static_cast<std::size_t>(i - 1) * un + static_cast<std::size_t>(j - 1)] = net.iget(i, j);

  p1table y, f;
  p1fitresult fit;
  // A stop request of an open waiting window ends the fit, and the attempt.
  p1status st = p1fit(x, n, y, f, fit, &sys::progress());
  if (st == p1status::toomanyvalues) {
    showerror("ERROR: Too many distinct values in matrix.");
    return false;
  }
  if (st != p1status::ok) return false;
  p1parametervalues p;
  st = p1parameters(x, n, f, p);
  if (st == p1status::lastactor) {
    showerror(
        "ERROR: In this program, the last actor must have both indegree and outdegree.   Re-order rows and "
        "columns and rerun.");
    return false;
  }
  if (st != p1status::ok) return false;

  log.writeline(padleft("G-Square", 9) + padleft("DF", 9));
  log.writeline(padleft(dashline(8), 9) + padleft(dashline(8), 9));
  log.writeline(realstr(9, 2, fit.gsquare) + intstr(p.df, 9));
  log.lf(1);

  smatrix ab;
  if (!p1labelled(ab, net, 2)) return false;
  ab.cdvn.lput(1, "Alpha");
  ab.cdvn.lput(2, "Beta");
  for (std::int32_t i = 1; i <= n; ++i) {
    ab.fput(i, 1, p.alpha[static_cast<std::size_t>(i - 1)]);
    ab.fput(i, 2, p.beta[static_cast<std::size_t>(i - 1)]);
  }
  log.writeline("Theta = " + realstr(7, 4, p.theta));
  log.writeline("Rho   = " + realstr(7, 4, p.rho));
  log.lf(1);
  ab.title = "Expansiveness and Popularity Parameters";
  ab.display(log, pagesize, columnwidth, 3);
  if (ab.save(s.alphabeta) != 0) return false;

  smatrix expected, resid;
  if (!p1labelled(expected, net, n) || !p1labelled(resid, net, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;  // both stay 0
      const double e = static_cast<double>(f.at(i - 1, j - 1, 1, 0)) + f.at(i - 1, j - 1, 1, 1);
      expected.fput(i, j, e);
      resid.fput(i, j, x[static_cast<std::size_t>(i - 1) * un + static_cast<std::size_t>(j - 1)] - e);
    }
  expected.title = "P1 Expected Values";
  expected.display(log, pagesize, 5, 2);
  if (expected.save(s.expected) != 0) return false;
  resid.title = "RESIDUALS";
  resid.display(log, pagesize, 5, 2);
  if (resid.save(s.residuals) != 0) return false;

  // Both cells of a pair take the larger of the two residuals.
  float agreeing = 0;
  if (resid.symmetrize(agreeing, 1) != 0) return false;
  if (hierclusterdataset(
          resid, clusterdiagramprinter(log.f, "Hierarchical Clustering of Symmetrized Residuals", 'X', pagesize), true,
          p1averagelinkage, s.partition) != 0)
    return false;
  if (!outputs.commit()) return false;
  log.writeline("Expected values saved as dataset " + s.expected);
  log.writeline("Residuals saved as dataset " + s.residuals);
  log.writeline("Partition indicator matrix saved as dataset " + s.partition);
  log.writeline("Alpha and Beta coefficients saved as dataset " + s.alphabeta);
  const bool drawn = dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partition);
  return true;
}

}  // namespace vt
