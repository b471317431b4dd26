/*
 * Cross-tabulates the distinct values of two matrices and tests five statistics of that table by
 * permuting nodes. The observed step lists each matrix's values, replaces cells by their position
 * in the list, counts the pairs and fills the first result column. The permutation step then
 * reuses those lists and code matrices, refilling a table for each permutation and tallying its
 * statistics against the observed ones. It therefore depends on the observed step having run first
 * on the same data.
 */
#include "kernels/qap/utqaptab.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/utcorr.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

bool qaptabmissing(double x) { return x >= 1E37; }

}  // namespace

void ttable::allocate(std::int32_t rows, std::int32_t cols) {
  nr = std::max(rows, 0);
  nc = std::max(cols, 0);
  f.assign(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), 0);
  rs.assign(static_cast<std::size_t>(nr), 0);
  cs.assign(static_cast<std::size_t>(nc), 0);
  clear();
}

// rankcorr and the two entailments are not reset here; getstats assigns them anew on each call.
void ttable::clear() {
  std::fill(f.begin(), f.end(), 0);
  std::fill(rs.begin(), rs.end(), 0);
  std::fill(cs.begin(), cs.end(), 0);
  tot = 0;
  df = 0;
  chisq = 0;
  jaccard = 0;
}

void ttable::getstats(const std::vector<float>& alist, const std::vector<float>& blist) {
  chisq = 0;
  df = (nr - 1) * (nc - 1);
  // Dropping the last index is enough, because valuelist sorts ascending and 1E38 lands behind the
  // real values.
  const std::int32_t rows = nr > 0 && qaptabmissing(alist[static_cast<std::size_t>(nr - 1)]) ? nr - 1 : nr;
  const std::int32_t cols = nc > 0 && qaptabmissing(blist[static_cast<std::size_t>(nc - 1)]) ? nc - 1 : nc;
  tcorr c;
  std::int64_t either = 0, xpos = 0, ypos = 0, both = 0;
  for (std::int32_t i = 1; i <= rows; ++i) {
    const double x = alist[static_cast<std::size_t>(i - 1)];
    for (std::int32_t j = 1; j <= cols; ++j) {
      const double y = blist[static_cast<std::size_t>(j - 1)];
      const std::int32_t k = at(i, j);
      if (k > 0) c.wtdaddcase(x, y, k);
      // With rs = 6, cs = 5 and tot = 15, e is 2, and a count of 4 adds (4 - 2)^2 / 2 = 2. The
      // margins are widened to double before multiplying, because their product can exceed 32
      // bits.
      const double e = tot > 0 ? static_cast<double>(rs[static_cast<std::size_t>(i - 1)]) *
                                     static_cast<double>(cs[static_cast<std::size_t>(j - 1)]) / tot
                               : 0;
      // Also keeps a zero margin from causing a division by zero; a margin can become empty when a
      // permutation pairs a category only with cells that take no part.
      if (e <= 0.0003) {
        --df;
      } else {
        chisq += (k - e) * (k - e) / e;
      }
      // Example with values 0 and 1 on both sides and counts 5, 2 in the first row and 1, 3 in the
      // second: both = 3, either = 6, xpos = 4, ypos = 5, giving jaccard 0.5, entailxy 0.75 and
      // entailyx 0.6.
      if (x > 0 || y > 0) either += k;
      if (x > 0) xpos += k;
      if (y > 0) ypos += k;
      if (x > 0 && y > 0) both += k;
    }
  }
  tcorrrec r;
  c.calc(r);
  rankcorr = r.corr;
  auto ratio = [](std::int64_t num, std::int64_t den) {
    return den > 0 ? static_cast<double>(num) / static_cast<double>(den) : static_cast<double>(missingvalue);
  };
  jaccard = ratio(both, either);
  entailxy = ratio(both, xpos);
  entailyx = ratio(both, ypos);
}

// The order must match the row names set in the constructor; runpermutations also relies on index
// 0 being the chi-square when it picks the tie scale.
void ttablemeasures(const ttable& t, double v[tqaptab::nmeas]) {
  v[0] = t.chisq;
  v[1] = t.rankcorr;
  v[2] = t.jaccard;
  v[3] = t.entailxy;
  v[4] = t.entailyx;
}

tqaptab::tqaptab() {
  obsmeas.allocsize(nmeas, 8);
  obsmeas.alloclabels(0);
  const char* const rows[nmeas] = {"Chi-Square", "Correlation", "Jaccard", "EntailXY", "EntailYX"};
  for (std::int32_t k = 1; k <= nmeas; ++k) obsmeas.rdvn.setvalue(k, rows[k - 1]);
  const char* const cols[8] = {"Obs Value", "Significance", "Average",     "Std Dev",
                               "Minimum",   "Maximum",      "Prop >= Obs", "Prop <= Obs"};
  for (std::int32_t j = 1; j <= 8; ++j) obsmeas.cdvn.setvalue(j, cols[j - 1]);
}

// Reads the same cells that the observed table counts, so a value found only on the diagonal
// creates no category.
std::vector<float> tqaptab::valuelist(const tsmat& m) const {
  std::vector<float> list;
  const std::int32_t n = m.nr;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (sym ? j >= i : j == i) continue;
      float x = m.getvalue(i, j);
      if (qaptabmissing(x)) {
        if (!naok) continue;
        x = static_cast<float>(missingvalue);  // every missing text is one category
      }
      list.push_back(x);
    }
  std::sort(list.begin(), list.end());
  // unique drops only adjacent equals, hence the sort first; the ascending order also serves the
  // binary search in codes.
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

// A code is the 1-based place in the list: with the list 0, 2, 5 the value 2 becomes 2 and 5
// becomes 3. A value not in the list gets 1E38, which is left out because the cells are prepared
// with hasna true.
void tqaptab::codes(const tsmat& m, const std::vector<float>& list, tsmat& code) const {
  const std::int32_t n = m.nr;
  code.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      float x = m.getvalue(i, j);
      if (qaptabmissing(x)) x = static_cast<float>(missingvalue);
      const auto at = std::lower_bound(list.begin(), list.end(), x);
      const bool found = at != list.end() && *at == x && (naok || !qaptabmissing(x));
      code.setvalue(i, j, found ? static_cast<float>(at - list.begin() + 1) : static_cast<float>(missingvalue));
    }
}

namespace {

// The table of the code matrices under p.
void qaptabfill(ttable& t, const qapcells& cells, const std::int32_t* p) {
  t.clear();
  cells.forpairs(p, [&t](float x, float y) { t.addcase(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)); });
}

}  // namespace

void tqaptab::getobserved(const tsmat& a, const tsmat& b) {
  alist = valuelist(a);
  blist = valuelist(b);
  codes(a, alist, acode_);
  codes(b, blist, bcode_);
  obstab.allocate(static_cast<std::int32_t>(alist.size()), static_cast<std::int32_t>(blist.size()));
  const std::int32_t n = std::min(a.nr, a.nc);
  std::vector<std::int32_t> id(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) id[static_cast<std::size_t>(i)] = i;
  qapcells cells;
  cells.prepare(acode_, bcode_, n, sym, true);
  qaptabfill(obstab, cells, id.data());
  obstab.getstats(alist, blist);
  double v[nmeas];
  ttablemeasures(obstab, v);
  for (std::int32_t k = 1; k <= nmeas; ++k) obsmeas.setvalue(k, obsvalue, static_cast<float>(v[k - 1]));
}

bool tqaptab::runpermutations(const tsmat& a, const tsmat& b) {
  const std::int32_t n = std::min(a.nr, a.nc);
  qapcells cells;
  // Works on the codes made by getobserved; a serves only for n, and b is not read.
  cells.prepare(acode_, bcode_, n, sym, true);
  std::array<float, nmeas> obs{};
  std::array<std::int64_t, nmeas> ge{}, le{}, valid{};
  std::array<uestimator, nmeas> s;
  for (std::size_t k = 0; k < nmeas; ++k) {
    // Read back as float, the precision the permuted measures are cast to, so both sides of the
    // comparison are rounded alike.
    obs[k] = obsmeas.getvalue(static_cast<std::int32_t>(k + 1), obsvalue);
    s[k].addcase(obs[k]);  // the observed value belongs to its distribution
  }
  tivec p;
  p.allocate(std::max(n, 1), false);
  p.n = n;
  for (std::int32_t i = 1; i <= n; ++i) p[i] = i;
  globalseed = static_cast<std::uint32_t>(seed);
  const std::int64_t count = std::max(nperm, 0);
  // Each worker refills its own table, since counting writes to it, while cells, alist and blist
  // are only read and can be shared. The size is fixed in advance, because permuting b moves
  // categories but creates none.
  std::vector<ttable> scratch(static_cast<std::size_t>(std::max(1, sys::threadcount())));
  for (ttable& t : scratch) t.allocate(obstab.nr, obstab.nc);
  using measures = std::array<float, nmeas>;
  sys::progressscope progress("QAP permutations", count);
  const bool finished = qappermutations<measures>(
      p, count,
      [&](const std::int32_t* perm, int worker) {
        ttable& t = scratch[static_cast<std::size_t>(worker)];
        qaptabfill(t, cells, perm);
        t.getstats(alist, blist);
        double v[nmeas];
        ttablemeasures(t, v);
        measures m;
        for (std::size_t k = 0; k < nmeas; ++k) m[k] = static_cast<float>(v[k]);
        return m;
      },
      [&](const measures& m) {
        for (std::size_t k = 0; k < nmeas; ++k) {
          if (qaptabmissing(m[k])) continue;
          ++valid[k];
          // The chi-square is a sum of positive terms, the others normalised.
          const double scale = k == 0 ? permutationsizescale(m[k], obs[k]) : permutationunitscale(m[k], obs[k]);
          if (permutationatleast(m[k], obs[k], scale)) ++ge[k];
          if (permutationatmost(m[k], obs[k], scale)) ++le[k];
          s[k].addcase(m[k]);
        }
      },
      &progress.monitor());
  if (!finished) return false;
  for (std::int32_t k = 1; k <= nmeas; ++k) {
    const std::size_t x = static_cast<std::size_t>(k - 1);
    // Everything is missing until filled in, so a run with no permutations reports just the
    // observed value.
    for (std::int32_t j = significance; j <= prople; ++j) obsmeas.fput(k, j, missingvalue);
    if (count == 0) continue;
    uestimator& e = s[x];
    e.calc();
    if (e.n > 0) {
      obsmeas.fput(k, average, e.mean);
      obsmeas.fput(k, stddev, e.stddev);
      obsmeas.fput(k, minimum, e.min);
      obsmeas.fput(k, maximum, e.max);
    }
    if (qaptabmissing(obs[x])) continue;
    // If 100 of 20000 permutations gave an undefined measure, the denominator is 19901.
    const extended denom = static_cast<extended>(valid[x] + 1);
    obsmeas.fput(k, propge, (ge[x] + 1) / denom);
    obsmeas.fput(k, prople, (le[x] + 1) / denom);
    obsmeas.setvalue(k, significance, obsmeas.getvalue(k, obs[x] > 0 ? propge : prople));
  }
  return true;
}

}  // namespace vt
