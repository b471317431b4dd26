/*
 * Runs the unrestricted permutation test and formats its one-row report. The observed correlation
 * is accumulated cell by cell, while both permutation entry points hand a statistic to one shared
 * loop that works on prepared cells, tallies the two tails, and stores p-values and summaries back
 * in the object. The report combines the two, so the observed correlation and a permutation run
 * must both come before it.
 */
#include "kernels/qap/utqapcorr.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/utcorr.h"

namespace vt {

// The width is formed in 64 bits because b - a can exceed the signed 32-bit range. For a = 3 and b
// = 7 the span is 5, the draws are 0..4 and the results 3..7; b must not be below a.
std::int32_t randomrange(std::int32_t a, std::int32_t b) {
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a + 1);
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>(randombelow(span)));
}

void shuffletivec(tivec& v) { v.randomlypermute(false); }

namespace {

std::int32_t nodecount(const tsmat& a, const tsmat& b) { return std::min({a.nr, a.nc, b.nr, b.nc}); }

// The permutation loop shared by both statistics; cross product sums tie
// on the scale of their bound, correlations on the unit scale.
template <class statistic>
void permute(tqapcorr& q, const tsmat& a, const tsmat& b, std::int64_t count, bool keepstats, bool both, bool crosssums,
             statistic stat) {
  const std::int32_t n = nodecount(a, b);
  tivec p;
  // A refused allocation throws to the command: p-values left from before
  // are not given as this run's.
  p.allocate(std::max(n, 1), false);
  p.n = std::max(n, 0);
  for (std::int32_t i = 1; i <= p.n; ++i) p[i] = i;
  qapcells cells;
  cells.prepare(a, b, n, q.sym, q.hasna);
  const std::int32_t* pv = p.cell.data();
  // Must be taken while p is still the identity, since the loop below shuffles p.
  const double observed = stat(cells, pv);
  q.nperm = count;
  q.s.clear();
  q.s2.clear();
  std::int64_t ge = 0, le = 0;
  const double bound = crosssums ? 2 * cells.crossproductbound() : 0;
  // Counters and estimators are updated here without a lock, so this must run on one thread at a
  // time; only the statistic is given a worker number.
  auto tally = [&](double x) {
    const double scale = crosssums ? bound : permutationunitscale(x, observed);
    if (permutationatleast(x, observed, scale)) ++ge;
    if (permutationatmost(x, observed, scale)) ++le;
    if (keepstats) {
      q.s.addcase(x);
      if (both) q.s2.addcase(x);
    }
  };
  qappermutations<double>(
      p, q.nperm, [&](const std::int32_t* perm, int) { return stat(cells, perm); }, tally);
  if (q.nperm > 0) {
    if (keepstats) {
      q.s.calc();
      if (both) q.s2.calc();
    }
    // With ge = 49 out of 20000 this is 50 / 20001, about 0.0025.
    q.pgreat = static_cast<double>(ge + 1) / static_cast<double>(q.nperm + 1);
    q.pless = static_cast<double>(le + 1) / static_cast<double>(q.nperm + 1);
  }
}

}  // namespace

bool tqapcorr::table(tsmatds& m, const std::string& aname, const std::string& bname) const {
  const tqapcorr& q = *this;
  if (!m.allocsize(1, 4)) return false;
  m.rdvn.allocate(1, true);
  m.rdvn.n = 1;
  m.rdvn.setvalue(1, "Pearson Correlation:");
  m.cdvn.allocate(4, true);
  m.cdvn.n = 4;
  const char* const cols[4] = {"Observed", "Significance", "Average", "Std Dev"};
  for (std::int32_t j = 1; j <= 4; ++j) m.cdvn.setvalue(j, cols[j - 1]);
  m.setvalue(1, 1, static_cast<float>(q.corr));
  m.setvalue(1, 2, static_cast<float>(q.corr >= 0 ? q.pgreat : q.pless));
  m.setvalue(1, 3, static_cast<float>(q.s.mean));
  m.setvalue(1, 4, static_cast<float>(q.s.stddev));
  m.title = "QAP results for " + aname + " * " + bname + " (" + std::to_string(q.nperm) + " permutations)";
  return true;
}

void tqapcorr::runobserved(const tsmat& a, const tsmat& b) {
  const std::int32_t n = nodecount(a, b);
  tcorr c;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (sym ? j >= i : j == i) continue;
      if (hasna && (a.isna(i, j) || b.isna(i, j))) continue;
      c.addcase(static_cast<double>(a.getvalue(i, j)), static_cast<double>(b.getvalue(i, j)));
    }
  tcorrrec r;
  c.calc(r);
  corr = r.corr;
}

// When no cell is missing, a permutation leaves the means and deviations of b's cells unchanged,
// so the plain sum ranks permutations exactly as the correlation would, with less work for each.
void tqapcorr::runpermutations(const tsmat& a, const tsmat& b, std::int64_t count, bool keepstats) {
  permute(*this, a, b, count, keepstats, true, true,
          [](const qapcells& c, const std::int32_t* p) { return c.crossproduct(p); });
}

// Recomputes the whole correlation under each permutation, which matters when missing cells make
// the set of usable pairs change.
void tqapcorr::runcorrpermutations(const tsmat& a, const tsmat& b, std::int64_t count, bool keepstats) {
  permute(*this, a, b, count, keepstats, false, false, [](const qapcells& c, const std::int32_t* p) {
    tcorrrec r;
    c.correlation(p, r);
    return r.corr;
  });
}

}  // namespace vt
