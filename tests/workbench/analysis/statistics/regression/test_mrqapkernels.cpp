// The permutation kernels of the MRQAP commands: the sums they form against
// an accumulation of the permuted design written out here, the same tallies
// on one core and on four, the independents' list, the dialogs' own rules,
// and a Double Dekker run stopped through the progress monitor.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/statistics/regression/umrqapfits.h"
#include "workbench/analysis/statistics/regression/vt_mrqapdlg.h"
#include "workbench/analysis/statistics/regression/xmrqapdekkersemipartial.h"
#include "workbench/analysis/statistics/regression/xqap2dialog.h"
#include "workbench/analysis/statistics/regression/xqap2dialogform.h"

namespace vt::test {
namespace {

// n x n cells of small whole numbers, some missing when holes > 0.
std::vector<float> mrqapcells(std::int32_t n, std::uint32_t seed, int holes = 0) {
  std::mt19937 g(seed);
  std::vector<float> v(static_cast<std::size_t>(n) * n);
  for (float& x : v) x = static_cast<float>(g() % 7);
  for (int h = 0; h < holes; ++h) v[g() % v.size()] = 1E38f;
  return v;
}

std::vector<std::int32_t> mrqapperm(std::int32_t n, std::uint32_t seed) {
  std::vector<std::int32_t> p(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) p[static_cast<std::size_t>(i)] = i;
  std::mt19937 g(seed);
  std::shuffle(p.begin() + 1, p.end(), g);
  return p;
}

void expectsamesums(const olsnormalsums& a, const olsnormalsums& b) {
  EXPECT_EQ(a.n, b.n);
  EXPECT_EQ(a.xtx, b.xtx);
  EXPECT_EQ(a.xty, b.xty);
  EXPECT_EQ(a.sumy, b.sumy);
  EXPECT_EQ(a.sumy2, b.sumy2);
}

TEST(mrqapkernels, YPermutationSums) {
  const std::int32_t n = 9;
  for (const int holes : {0, 6}) {
    SCOPED_TRACE(holes);
    const std::vector<float> x1 = mrqapcells(n, 1, holes), x2 = mrqapcells(n, 2), y = mrqapcells(n, 3, holes);
    std::vector<std::uint8_t> valid(x1.size());
    for (std::size_t c = 0; c < x1.size(); ++c) valid[c] = x1[c] < 1E37f && c % (n + 1) != 0;
    mrqapydesign d;
    d.prepare(n, 2, {x1.data(), x2.data()}, y.data(), valid, false);
    EXPECT_EQ(d.complete(), holes == 0);
    const std::vector<std::int32_t> p = mrqapperm(n, 7);
    olsnormalsums s, want;
    d.sums(p.data(), s);
    // The dependent dyad (a, b) against the independents at (p(a), p(b)),
    // about the first usable cell whatever the permutation.
    want.clear(3);
    olsnormalsums xtx;  // X'X of every valid cell, in cell order
    xtx.clear(3);
    for (std::size_t c = 0; c < x1.size(); ++c)
      if (valid[c] != 0 && y[c] < 1E37f) {
        const float first[3] = {x1[c], x2[c], 1};
        want.about(first, y[c], 2);
        xtx.about(first, y[c], 2);
        break;
      }
    for (std::int32_t a = 0; a < n; ++a)
      for (std::int32_t b = 0; b < n; ++b) {
        if (a == b) continue;
        const std::size_t q = static_cast<std::size_t>(p[a + 1] - 1) * n + (p[b + 1] - 1);
        const std::size_t c = static_cast<std::size_t>(a) * n + b;
        const float row[3] = {x1[q], x2[q], 1};
        if (valid[q] != 0 && y[c] < 1E37f) want.add(row, y[c]);
        const float own[3] = {x1[c], x2[c], 1};
        if (valid[c] != 0) xtx.add(own, y[c]);
      }
    if (holes == 0) {
      // X'X is the unpermuted one; X'y summed in the same order.
      EXPECT_EQ(s.xty, want.xty);
      EXPECT_EQ(s.xtx, xtx.xtx);
      EXPECT_EQ(s.n, want.n);
      for (std::size_t e = 0; e < s.xtx.size(); ++e) EXPECT_NEAR(s.xtx[e], want.xtx[e], 1e-9);
    } else {
      expectsamesums(s, want);
      EXPECT_LT(s.n, n * (n - 1));
    }
  }
}

TEST(mrqapkernels, ResidualTestSums) {
  // Column 1 of 3 tested; without flagged cells only its row and column are
  // summed again, and must give the bits of a whole accumulation.
  const std::int32_t n = 8, k1 = 3, k = 1;
  for (const int holes : {0, 5}) {
    SCOPED_TRACE(holes);
    const std::vector<float> x0 = mrqapcells(n, 4), r = mrqapcells(n, 5), yc = mrqapcells(n, 6);
    std::vector<std::uint8_t> flagged(x0.size(), 0);
    std::mt19937 g(9);
    for (int h = 0; h < holes; ++h) flagged[g() % flagged.size()] = 1;
    std::vector<std::int32_t> cases;
    std::vector<float> rows;
    std::vector<double> y;
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = 0; j < n; ++j) {
        const std::size_t c = static_cast<std::size_t>(i) * n + j;
        if (i == j || flagged[c] != 0) continue;
        cases.push_back(static_cast<std::int32_t>(c));
        rows.insert(rows.end(), {x0[c] - 0.25f, r[c] * 0.5f, 1});
        y.push_back(yc[c] + 0.125);
      }
    std::vector<float> residual(r.size());
    for (std::size_t c = 0; c < r.size(); ++c) residual[c] = r[c] * 0.5f;
    mrqapresidualtest t;
    t.prepare(n, k1, k, cases, rows, y, residual, flagged);
    const std::vector<std::int32_t> p = mrqapperm(n, 11);
    olsnormalsums s, want;
    float scratch[3];
    t.sums(p.data(), s, scratch);
    // About the first case's regressors and y, the tested column as it is.
    want.clear(k1);
    const float first[3] = {rows[0], 0, 1};
    want.about(first, y[0], 2);
    for (std::size_t c = 0; c < cases.size(); ++c) {
      const std::int32_t i = cases[c] / n, j = cases[c] % n;
      const std::size_t q = static_cast<std::size_t>(p[i + 1] - 1) * n + (p[j + 1] - 1);
      if (flagged[q] != 0) continue;  // its partner is left out
      const float row[3] = {rows[c * 3], residual[q], 1};
      want.add(row, y[c]);
    }
    expectsamesums(s, want);
  }
}

TEST(mrqapkernels, SameTalliesOnOneCoreAndFour) {
  const std::int32_t n = 40;
  const std::vector<float> x1 = mrqapcells(n, 21), x2 = mrqapcells(n, 22), y = mrqapcells(n, 23, 30);
  std::vector<std::uint8_t> valid(x1.size());
  for (std::size_t c = 0; c < x1.size(); ++c) valid[c] = c % (n + 1) != 0;
  mrqapydesign d;
  d.prepare(n, 2, {x1.data(), x2.data()}, y.data(), valid, false);
  std::vector<std::int32_t> id(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) id[static_cast<std::size_t>(i)] = i;
  olsnormalsums obs;
  d.sums(id.data(), obs);
  evector b;
  b.alloc(3);
  b.n = 3;
  extended rsq = 0;
  ASSERT_EQ(smatrixregressionsums(obs, b, rsq), 0);

  std::vector<mrqapytally> t(2);
  for (int run = 0; run < 2; ++run) {
    sys::setthreadcount(run == 0 ? 1 : 4);
    globalseed = 77;
    EXPECT_TRUE(mrqapypermutations(d, 300, b, rsq, t[static_cast<std::size_t>(run)], nullptr));
  }
  sys::setthreadcount(0);
  EXPECT_EQ(t[0].completed, 300);
  EXPECT_EQ(t[0].completed, t[1].completed);
  EXPECT_EQ(t[0].rsqge, t[1].rsqge);
  EXPECT_EQ(t[0].ge, t[1].ge);
  EXPECT_EQ(t[0].le, t[1].le);
  for (int l = 0; l < 3; ++l) EXPECT_EQ(t[0].coef[l].tot, t[1].coef[l].tot);
  EXPECT_GT(t[0].ge[0], 0);
  EXPECT_LT(t[0].ge[0], 300);
}

TEST(mrqapkernels, Names) {
  std::int32_t longest = 0;
  EXPECT_EQ(mrqapnames("a.##h, \"b c\"  sub/d.##h", longest), (std::vector<std::string>{"a", "b c", "sub/d"}));
  EXPECT_EQ(longest, 9);
  EXPECT_TRUE(mrqapnames("  ", longest).empty());
  std::string many;
  for (int i = 0; i < 300; ++i) many += "x" + std::to_string(i) + " ";
  const std::vector<std::string> kept = mrqapnames(many, longest);
  ASSERT_EQ(kept.size(), 255u);
  EXPECT_EQ(kept.back(), "x254");
}

TEST(mrqapkernels, FieldsKeepABlankBetweenColumns) {
  EXPECT_EQ(mrqapfield(3.117521L, 12, 6), "    3.117521");
  // Twelve characters in a field of twelve: one blank before, never touching.
  EXPECT_EQ(mrqapfield(-2073.007608L, 12, 6), " -2073.007608");
  EXPECT_EQ("   Intercept" + mrqapfield(-2073.007608L, 12, 6), "   Intercept -2073.007608");
}

// Values far from 0 with a tiny spread (sd / mean 1.7e-6): the column
// varies (variance 3e-12 of its mean square, above the 1e-12 of "constant"),
// but the solve, on unit-length columns, finds the intercept within its
// rounding of that column and leaves it out: the check says so.
// Far from 0 with a tiny spread (1000 +- 0.0017 in single precision, 40
// cases, y = i mod 3), X is no copy of the intercept: the check passes it
// and the sums about a case fit it as least squares on the exact values do
// (slope 14.628571..., intercept -14627.596428...); the raw sums' rank test
// took it for the intercept.
TEST(mrqapkernels, AFarOriginWithATinySpreadIsFit) {
  mrqapdesigncheck check(1);
  olsnormalsums s;
  s.clear(2);
  for (int i = 0; i < 40; ++i) {
    const float x[2] = {1000.0f + (i % 2 == 0 ? 0.0017f : -0.0017f), 1};
    check.add(x, i % 3);
    if (i == 0) s.about(x, i % 3, 1);
    s.add(x, i % 3);
  }
  EXPECT_EQ(check.singular({"X"}, "Y"), "");
  EXPECT_TRUE(olsundefinedcolumns(s).empty());
  tdvec b, v;
  double rsq = 0;
  olsregressionsums(s, rsq, b, &v);
  EXPECT_NEAR(b.getvalue(1), 14.628571428571428, 1e-9 * 14.63);
  EXPECT_NEAR(b.getvalue(2), -14627.596428571429, 1e-9 * 14627.6);
  mrqapdesigncheck still(1);
  for (int i = 0; i < 40; ++i) {
    const float x[1] = {1000.0f};
    still.add(x, i % 3);
  }
  EXPECT_EQ(still.singular({"X"}, "Y"), "X is constant");
}

class mrqapforms : public scriptedformtest {
 protected:
  mrqapforms() : scriptedformtest("mrqapforms") {}
};

TEST_F(mrqapforms, DialogRules) {
  Tmrqapdlg d;
  EXPECT_EQ(d.pMethod->itemindex(), 1);
  d.inputdep->settext("net.##h");
  EXPECT_EQ(d.ModelFitFn->text(), "net-mrfit");
  EXPECT_EQ(d.CoefficientsFn->text(), "net-mrcoef");
  EXPECT_EQ(d.dlg_efn->text(), "net-mrpred");
  d.InputInd->setlines({"", "a", "  ", "b"});
  d.modalresult = sys::mrok;
  d.OKBtnClick();
  EXPECT_EQ(d.InputInd->lines(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.modalresult, sys::mrok);
  d.InputInd->setlines({" "});
  d.OKBtnClick();
  EXPECT_EQ(d.modalresult, sys::mrnone);  // stays open

  TQAP2Dialog q;
  qap2diagonalitem = 1;
  q.FormActivate();
  EXPECT_EQ(q.Diagonal->text(), "No");
  q.Diagonal->setitemindex(0);
  q.DiagonalChange();
  EXPECT_EQ(qap2diagonalitem, 0);
  TQAP2Dialog again;
  again.FormActivate();
  EXPECT_EQ(again.Diagonal->text(), "Yes");
  qap2diagonalitem = 1;
}

TEST_F(mrqapforms, StoppedDekkerSavesNoCoefficients) {
  const std::int32_t n = 7;
  for (const char* name : {"x1", "x2", "y"}) {
    const std::vector<float> c = mrqapcells(n, static_cast<std::uint32_t>(name[1]));
    matrixrows rows(n, std::vector<double>(n));
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = 0; j < n; ++j) rows[i][j] = i == j ? 0 : c[static_cast<std::size_t>(i) * n + j];
    writeliteraldataset(file(name), {rows});
  }
  mrqapdekkersettings s;
  s.depname = file("y");
  s.indnames = {file("x1"), file("x2")};
  s.efn = file("pred");
  s.coeffn = file("coef");
  s.fitfn = file("fit");
  s.nperm = 500;
  s.seed = 3;
  sys::testprogress stop(2);
  EXPECT_FALSE(mrqapdekkerrun(s, nullptr));
  EXPECT_GE(stop.starts, 1);
  EXPECT_EQ(stop.messages.front(), "Calculating coefficient 1 of 2");
  // Nothing of the run is kept: not even the predicted values saved before the stop.
  EXPECT_FALSE(std::filesystem::exists(file("pred.##h")));
  EXPECT_FALSE(std::filesystem::exists(file("coef.##h")));
  EXPECT_FALSE(std::filesystem::exists(file("fit.##h")));
}

}  // namespace
}  // namespace vt::test
