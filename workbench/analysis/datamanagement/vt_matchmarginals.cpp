#include "workbench/analysis/datamanagement/vt_matchmarginals.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::string matchmarginalsoutputname(const std::string& input) { return barename(input) + "-MatchedMarg"; }

void cellmarginals(const tmat& m, std::vector<double>& r, std::vector<double>& c) {
  r.assign(static_cast<std::size_t>(m.nr), 0);
  c.assign(static_cast<std::size_t>(m.nc), 0);
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      const extended v = m.fget(i, j);
      if (v >= missingthreshold) continue;
      r[static_cast<std::size_t>(i - 1)] += static_cast<double>(v);
      c[static_cast<std::size_t>(j - 1)] += static_cast<double>(v);
    }
}

namespace {

bool allmeet(const std::vector<double>& sums, const std::vector<double>& targets) {
  for (std::size_t i = 0; i < sums.size(); ++i)
    if (!nearlyequal(sums[i], targets[i])) return false;
  return true;
}

}  // namespace

std::int32_t matchmarginalsipf(tmat& m, const std::vector<double>& r, const std::vector<double>& c,
                               std::int32_t maxcycles) {
  std::vector<double> rows(static_cast<std::size_t>(m.nr), 0.0), cols, unused;
  auto scale = [&m](std::int32_t i, std::int32_t j, double f) {
    const extended v = m.fget(i, j);
    if (v < missingthreshold) m.fput(i, j, v * f);
  };
  std::int32_t cycles = 0;
  while (cycles < maxcycles) {
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      const double have = rows[static_cast<std::size_t>(i - 1)];
      if (nearlyequal(have, 0)) continue;
      const double f = r[static_cast<std::size_t>(i - 1)] / have;
      for (std::int32_t j = 1; j <= m.nc; ++j) scale(i, j, f);
    }
    cellmarginals(m, unused, cols);
    if (allmeet(cols, c)) break;
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      const double have = cols[static_cast<std::size_t>(j - 1)];
      if (nearlyequal(have, 0)) continue;
      const double f = c[static_cast<std::size_t>(j - 1)] / have;
      for (std::int32_t i = 1; i <= m.nr; ++i) scale(i, j, f);
    }
    cellmarginals(m, rows, unused);
    ++cycles;
    if (allmeet(rows, r)) break;
  }
  return cycles;
}

bool runmatchmarginals(const matchmarginalssettings& s) {
  logfile log("Normalize to Match Marginals", logbanner);
  tsmatds targets, x;
  if (!targets.load(s.marginalfn)) return false;
  std::vector<double> r, c;
  cellmarginals(targets, r, c);
  if (!x.load(s.inputfn)) return false;
  if (x.nr != targets.nr || x.nc != targets.nc) {
    showerror("ERROR: Dataset " + s.inputfn + " is " + std::to_string(x.nr) + " x " + std::to_string(x.nc) +
              " but the marginals of " + s.marginalfn + " are for " + std::to_string(targets.nr) + " x " +
              std::to_string(targets.nc) + ".");
    return false;
  }
  matchmarginalsipf(x, r, c, 100);
  // Saved as reals: the fitted values are fractions whatever the input held.
  if (!x.save(s.outputfn, singledt)) return false;
  if (x.nc < 250) writematrix(log, x, pagesize, -1, decimals, 1, "0", ".");
  log.browse();
  return true;
}

}  // namespace vt
