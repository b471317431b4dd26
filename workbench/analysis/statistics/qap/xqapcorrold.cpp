/*
 * Compares two square matrices by five measures and tests each against random reorderings of one
 * matrix's nodes. qapcorroldpass loads and checks the matrices, has qapcorroldtest fill a 5 by 7
 * result table, and prints it after univariate statistics and Hubert's gamma. oldcells computes
 * all five measures in one walk over the cell pairs, for the observed order and each permutation
 * alike. The test sets the global random seed itself, before its first draw.
 */
#include "workbench/analysis/statistics/qap/xqapcorrold.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

qapcorroldsettings& qapcorroldsettingsnow() {
  static qapcorroldsettings s;
  return s;
}

namespace {

// The order is fixed: correlation, simple matching, Jaccard, gamma, count of unequal pairs. The
// row captions in qapcorroldpass and the special treatment of the fifth measure in qapcorroldtest
// depend on it.
constexpr std::int32_t oldnmeas = 5;
using oldmeasures = std::array<double, oldnmeas>;

// Running sums of the pairs for the correlation, shifted by the first pair
// so that constant data give exact zeros.
struct oldpairsums {
  double n = 0, x0 = 0, y0 = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  void add(double x, double y) {
    if (n == 0) x0 = x, y0 = y;
    x -= x0;
    y -= y0;
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
  }
  double corr() const {
    if (n == 0) return static_cast<double>(missingvalue);
    // Rounding can push a sum of squares slightly below zero, hence the floor. The pairs (1,2),
    // (2,4), (3,6) are stored as (0,0), (1,2), (2,4), so ssx = 5 - 9 / 3 = 2, ssy = 20 - 36 / 3 =
    // 8 and the result is (10 - 18 / 3) / sqrt(16) = 1.
    const double ssx = std::max(0.0, sxx - sx * sx / n), ssy = std::max(0.0, syy - sy * sy / n);
    // nospread gets the mean in original units, so the shift is added back. Two constant series
    // count as perfectly correlated, one constant series as uncorrelated; both exits also avoid a
    // division by zero.
    const bool cx = nospread(ssx, x0 + sx / n, n), cy = nospread(ssy, y0 + sy / n, n);
    if (cx && cy) return 1;
    if (cx || cy) return 0;
    return (sxy - sx * sy / n) / std::sqrt(ssx * ssy);
  }
};

// s and o are borrowed and must outlive this object, and cells must be prepared from the same two
// matrices before measures is called. The permutation applies to o; s stays in place.
struct oldcells {
  qapcells cells;
  const tsmat* s = nullptr;
  const tsmat* o = nullptr;
  bool diagonal = false;

  oldmeasures measures(const std::int32_t* p) const {
    oldpairsums c;
    std::int64_t equal = 0, unequal = 0, a = 0, b = 0, cc = 0, d = 0;
    auto visit = [&](float x, float y) {
      c.add(x, y);
      if (x == y) ++equal;
      else ++unequal;
      // Any nonzero value counts as a tie here, while equal and unequal compare the exact values:
      // 2 against 3 is unequal, yet goes into a.
      const bool xn = x != 0, yn = y != 0;
      if (xn && yn) ++a;
      else if (xn) ++b;
      else if (yn) ++cc;
      else ++d;
    };
    cells.forpairs(p, visit);
    // The diagonal is walked separately, and a node's own cell moves with the node, hence p[i] for
    // both row and column. Missing values on either side are skipped.
    if (diagonal)
      for (std::int32_t i = 1; i <= cells.nodes(); ++i) {
        const float x = s->getvalue(i, i), y = o->getvalue(p[i], p[i]);
        if (static_cast<double>(x) < 1E37 && static_cast<double>(y) < 1E37) visit(x, y);
      }
    oldmeasures m;
    // A measure whose denominator is zero keeps the missing value, which tells the test to leave
    // it out. The pairs (1,1), (1,0), (0,1), (0,0), (0,0) give a = 1, b = 1, cc = 1, d = 2:
    // matching 3 / 5, Jaccard 1 / 3, gamma (2 - 1) / (2 + 1) and 2 unequal.
    m.fill(static_cast<double>(missingvalue));
    if (c.n < 1) return m;
    const double n = c.n;
    m[0] = c.corr();
    m[1] = static_cast<double>(equal) / n;
    if (a + b + cc > 0) m[2] = static_cast<double>(a) / static_cast<double>(a + b + cc);
    const double ad = static_cast<double>(a) * static_cast<double>(d),
                 bc = static_cast<double>(b) * static_cast<double>(cc);
    if (ad + bc > 0) m[3] = (ad - bc) / (ad + bc);
    m[4] = static_cast<double>(unequal);
    return m;
  }
};

void oldtotsmat(const matrix& m, tsmat& t) {
  t.allocsize(m.nr, m.nc);
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) t.setvalue(i, j, static_cast<float>(m.fget(i, j)));
}

}  // namespace

// Expects square matrices of one size and a table already allocated as 5 by 7; qapcorroldpass sees
// to both. sm stays fixed and om is permuted.
bool qapcorroldtest(const matrix& sm, const matrix& om, bool diagonal, std::int32_t nperm, std::int32_t seed,
                    ematrix& table) {
  tsmat s, o;
  oldtotsmat(sm, s);
  oldtotsmat(om, o);
  const std::int32_t n = om.nc;
  oldcells w;
  w.s = &s;
  w.o = &o;
  w.diagonal = diagonal;
  w.cells.prepare(s, o, n, false, true);
  tivec p;
  p.allocate(std::max(n, 1), false);
  p.n = n;
  p.one2n(-1);
  globalseed = static_cast<std::uint32_t>(seed);
  const oldmeasures obs = w.measures(p.cell.data());
  std::array<std::int64_t, oldnmeas> count{}, large{}, small{};
  std::array<double, oldnmeas> mean{}, ssd{};
  // The observed order is the first draw: it counts in the mean, the deviation and both tails, so
  // a proportion cannot fall below 1 / count.
  for (std::size_t k = 0; k < oldnmeas; ++k) {
    if (obs[k] >= 1E37) continue;
    count[k] = 1;
    large[k] = small[k] = 1;
    mean[k] = obs[k];
  }
  // nperm includes the observed order, so 2000 means 1999 random draws, and anything below 2 means
  // none.
  const std::int64_t random = nperm >= 2 ? nperm - 1 : 0;
  bool finished = true;
  if (random > 0) {
    sys::progressscope progress("Calculating ...", random);
    finished = qapdrawnpermutations<oldmeasures>(
        p, random, [](tivec& q) { randompermutetivec(q); },
        [&](const std::int32_t* perm, int) { return w.measures(perm); },
        [&](const oldmeasures& v) {
          // A batch drawn before STOP is not taken up past it.
          if (progress.monitor().stopped()) return;
          for (std::size_t k = 0; k < oldnmeas; ++k) {
            if (v[k] >= 1E37) continue;
            ++count[k];
            // The count of unequal pairs is a sum, the others normalised.
            const double scale = k == 4 ? permutationsizescale(v[k], obs[k]) : permutationunitscale(v[k], obs[k]);
            if (permutationatleast(v[k], obs[k], scale)) ++large[k];
            if (permutationatmost(v[k], obs[k], scale)) ++small[k];
            // Running mean and sum of squares: dx uses the old mean and the last factor the new
            // one, so the order matters. From a mean of 2 after one value, a 4 gives dx = 2, mean
            // 3 and ssd = 2 * 1 = 2, hence an SD of sqrt(2 / 2) = 1.
            const double dx = v[k] - mean[k];
            mean[k] += dx / static_cast<double>(count[k]);
            ssd[k] += dx * (v[k] - mean[k]);
          }
        },
        &progress.monitor());
  }
  for (std::int32_t k = 1; k <= oldnmeas; ++k) {
    const std::size_t x = static_cast<std::size_t>(k - 1);
    table.fput(k, 1, obs[x]);
    // Columns 2 to 6 stay missing when there were no random draws or the measure has no values;
    // the observed value and the count are still filled in.
    for (std::int32_t j = 2; j <= 6; ++j) table.fput(k, j, missingvalue);
    table.fput(k, 7, static_cast<extended>(count[x]));
    if (random == 0 || count[x] == 0) continue;
    const double c = static_cast<double>(count[x]);
    table.fput(k, 3, mean[x]);
    table.fput(k, 4, std::sqrt(ssd[x] / c));
    const double pl = static_cast<double>(large[x]) / c, ps = static_cast<double>(small[x]) / c;
    table.fput(k, 5, pl);
    table.fput(k, 6, ps);
    // Signif takes the tail in the direction of the observed value. The fifth row is a distance,
    // where small means alike, so it uses the lower tail, as negative values do.
    table.fput(k, 2, k == 5 || obs[x] < 0 ? ps : pl);
  }
  // A stopped test still counts as done once the correlation has more than one value behind it.
  return finished || count[0] > 1;
}

bool qapcorroldpass(const qapcorroldsettings& s) {
  logfile log("QAP MATRIX CORRELATION", logbanner);
  log.putstr("Observed matrix: ", s.observed);
  log.putstr("Structure matrix: ", s.structure);
  log.putstr("# of Permutations:", intstr(s.nperm));
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);
  smatrix o, st;
  if (o.load(s.observed) != 0 || st.load(s.structure) != 0) {
    return false;
  }
  if (!o.square() || !st.square()) {
    showerror("ERROR: QAP may only be used to compare square matrices.");
    return false;
  }
  if (o.nr != st.nr) {
    showerror("ERROR: Matrices " + s.observed + " and " + s.structure + " are not the same size.");
    return false;
  }
  std::int32_t nr = 0, nc = 0, nmo = 1, nms = 1;
  // Loading gives only the first matrix, so the headers are read for the number of matrices; nr
  // and nc are not used afterwards.
  peekheader(s.observed, nr, nc, nmo);
  peekheader(s.structure, nr, nc, nms);
  if (nmo > 1 || nms > 1) {
    log.writeline("WARNING: Only the first matrix in a dataset is utilized.");
    log.lf(1);
  }
  ematrix table;
  if (table.allocsize(5, 7) != 0 || table.alloclabels(0) != 0) {
    return false;
  }
  table.title = "Bivariate Statistics";
  const char* const rows[5] = {"Pearson Correlation:", "Simple Matching:", "Jaccard Coefficient:",
                               "Goodman-Kruskal Gamma:", "Hamming Distance:"};
  const char* const cols[7] = {"Value", "Signif", "Avg", "SD", "P(Large)", "P(Small)", "NPerm"};
  for (std::int32_t k = 1; k <= 5; ++k) table.rdvn.lput(k, rows[k - 1]);
  for (std::int32_t k = 1; k <= 7; ++k) table.cdvn.lput(k, cols[k - 1]);
  // The structure matrix goes in first and stays fixed; the nodes of the observed matrix are the
  // ones permuted.
  qapcorroldtest(st, o, s.diagonal, s.nperm, s.seed, table);

  // Hubert's gamma over the structure matrix's cells, both values valid.
  double gamma = 0;
  for (std::int32_t i = 1; i <= st.nr; ++i)
    for (std::int32_t j = 1; j <= st.nc; ++j) {
      if (i == j && !s.diagonal) continue;
      if (st.isna(i, j) || o.isna(i, j)) continue;
      // A plain sum of products, not normalised, so it grows with the matrix size and with the
      // scale of the values.
      gamma += static_cast<double>(st.fget(i, j)) * static_cast<double>(o.fget(i, j));
    }

  smatrix uni, so, ss;
  if (cellstats(o, so, s.diagonal) != 0 || cellstats(st, ss, s.diagonal) != 0 || uni.allocsize(11, 2) != 0 ||
      statlabels(uni.rdvn) != 0 || uni.alloclabels(1) != 0) {
    return false;
  }
  uni.title = "Univariate statistics";
  uni.cdvn.lput(1, barename(s.observed));
  uni.cdvn.lput(2, barename(s.structure));
  // Each cellstats result is read from its first column, and the two are set side by side with the
  // observed matrix on the left.
  for (std::int32_t r = 1; r <= 11; ++r) {
    uni.fput(r, 1, so.fget(r, 1));
    uni.fput(r, 2, ss.fget(r, 1));
  }
  uni.display(log, pagesize, columnwidth, decimals);
  log.lf(1);
  log.writeline("Hubert's gamma: " + realstr(0, 3, gamma));
  log.lf(1);
  table.display(log, pagesize, 10, 3);
  log.browse();
  return true;
}

}  // namespace vt
