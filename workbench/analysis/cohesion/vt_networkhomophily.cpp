#include "workbench/analysis/cohesion/vt_networkhomophily.h"
#include "workbench/analysis/cohesion/vt_networkhomophilyform.h"

#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

homophilyscores homophilymeasures(const tmat& x, const std::vector<std::int32_t>& group, std::int32_t k, bool valued,
                                  bool diagonal, std::vector<double>& table) {
  table.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0);
  const bool square = x.nr == x.nc;
  const auto groups = static_cast<std::int32_t>(group.size()) - 1;
  long double sumin = 0, sumex = 0;
  std::int64_t tiein = 0, tieex = 0, nonin = 0, nonex = 0;
  bestimator corr;
  for (std::int32_t i = 1; i <= x.nr && i <= groups; ++i) {
    const std::int32_t gi = group[static_cast<std::size_t>(i)];
    if (gi == 0) continue;
    for (std::int32_t j = 1; j <= x.nc && j <= groups; ++j) {
      const std::int32_t gj = group[static_cast<std::size_t>(j)];
      if (gj == 0 || (i == j && square && !diagonal)) continue;
      // The cell as stored (0.4 is a tie, 3.5 counts 3.5); a missing one is
      // no tie rather than one of the largest value.
      const double v = x.isvalid(i, j) ? static_cast<double>(x.fget(i, j)) : 0;
      const bool same = gi == gj;
      double& cell =
          table[static_cast<std::size_t>(gi - 1) * static_cast<std::size_t>(k) + static_cast<std::size_t>(gj - 1)];
      if (valued) {
        (same ? sumin : sumex) += v;
        cell += v;
        corr.addcase(same ? 1 : 0, v);
      } else if (iscelltie(v)) {
        ++(same ? tiein : tieex);
        cell += 1;
      } else {
        ++(same ? nonin : nonex);
      }
    }
  }
  homophilyscores r;
  if (valued) {
    r.ei =
        sumex + sumin != 0 ? static_cast<double>((sumex - sumin) / (sumex + sumin)) : static_cast<double>(missingvalue);
    corr.calc();
    r.corr = corr.corr < missingthreshold ? static_cast<double>(corr.corr) : static_cast<double>(missingvalue);
  } else {
    r.ei = tieex + tiein != 0 ? static_cast<double>(tieex - tiein) / static_cast<double>(tieex + tiein)
                              : static_cast<double>(missingvalue);
    const long double product = static_cast<long double>(tieex + tiein) * static_cast<long double>(nonin + nonex) *
                                static_cast<long double>(tiein + nonin) * static_cast<long double>(tieex + nonex);
    if (product > 0)
      r.corr = static_cast<double>((static_cast<long double>(tiein) * nonex - static_cast<long double>(tieex) * nonin) /
                                   std::sqrt(product));
  }
  return r;
}

// ---- the run ------------------------------------------------------------------

bool TNetworkHomophily::run() {
  const homophilysettings s = settings();
  logfile log("Homophily", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Row partition:", s.rowfn);
  log.lf(1);
  tdmatds x;
  if (!x.loadhdr(s.inputfn)) return false;
  const std::int32_t n = x.nr, nm = x.nm;
  if (!partitionrefusal.empty()) {
    showerror(partitionrefusal);
    x.ds.closeall();
    return false;
  }
  if (partition.n != n || x.nc > n) {
    showerror("ERROR: The partition must give a group to each of the " + std::to_string(n) + " nodes.");
    x.ds.closeall();
    return false;
  }
  const std::int32_t k = translation.n;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmatds result;
  if (!result.allocsize(nm, 2) || !result.alloclabels(0)) return false;
  writepartitionblocks(log, partition, translation, x.rdvn, "Node Partition", frequencies);

  std::vector<std::int32_t> group(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t g = partition[i];
    group[static_cast<std::size_t>(i)] = g >= 1 && g <= k && Valid->selected(g - 1) ? g : 0;
  }
  tsmatds table;
  if (!table.allocsize(k, k) || !table.alloclabels(0)) return false;
  for (std::int32_t g = 1; g <= k; ++g) {
    table.rdvn.setvalue(g, std::to_string(translation[g]));
    table.cdvn.setvalue(g, std::to_string(translation[g]));
  }
  table.title = s.valued ? "Sum of tie strengths within and between groups" : "No. of ties within and between groups";
  ProgressBar1->setrange(0, nm);
  ProgressBar1->setposition(0);
  std::vector<double> cells;
  for (std::int32_t r = 1; r <= nm; ++r) {
    if (!x.loaddat()) break;
    log.lf(1);
    if (nm > 1) log.writeline("Relation: " + x.getmatlabel(r));
    log.lf(1);
    const homophilyscores h = homophilymeasures(x, group, k, s.valued, s.diagonal, cells);
    for (std::int32_t g = 1; g <= k; ++g)
      for (std::int32_t c = 1; c <= k; ++c)
        table.fput(
            g, c,
            cells[static_cast<std::size_t>(g - 1) * static_cast<std::size_t>(k) + static_cast<std::size_t>(c - 1)]);
    // Whole sums and counts without decimals, fractional sums with theirs.
    bool whole = true;
    for (const double c : cells) whole = whole && c == std::floor(c);
    writematrix(log, table, pagesize, -1, whole ? 0 : -1, 1, "0", table.title);
    log.lf(1);
    result.rdvn.setvalue(r, x.getmatlabel(r));
    result.fput(r, 1, h.ei);
    result.fput(r, 2, h.corr);
    ProgressBar1->setposition(r);
  }
  x.ds.closeall();
  result.title = "Whole Network Homophily Measures";
  result.cdvn.setvalue(1, "E-I Index");
  result.cdvn.setvalue(2, s.valued ? "Corr" : "PBSC");
  writematrix(log, result, pagesize, -1, 4, 1, "0", result.title);
  const bool saved = result.save(s.homfn);
  if (!s.valued) log.writeline("PBSC = point biserial correlation.");
  log.lf(1);
  log.outfile("Homophily scores saved as dataset ", s.homfn);
  log.browse();
  return saved;
}

}  // namespace vt
