// The eleven-statistic tables and the bivariate accumulator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "textio/utbivariate.h"
#include "textio/utstatstable.h"

using namespace vt;

namespace {

// 1 2 3 / 4 5 6 / 7 8 9
void onetonine(tsmat& m) {
  m.allocsize(3, 3);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) m.setvalue(i, j, static_cast<float>(3 * (i - 1) + j));
}

// Minimum, Mean, Maximum, Sum, Std Dev, Variance, SSQ, MCSSQ, Euc Norm, N, Missing.
using eleven = std::vector<double>;

// Columns count from 1 but the vector from 0, so statistic j lands at index j - 1: index 9 is the
// observed count and index 10 the missing count.
eleven rowof(const tsmat& t, std::int32_t i) {
  eleven r;
  for (std::int32_t j = 1; j <= nstatistics; ++j) r.push_back(t.getvalue(i, j));
  return r;
}

// Puts a record in the same order as a table row, so both can be compared with one list of eleven
// expected values.
eleven of(const tstatsrec& r) {
  double s[nstatistics];
  statisticsof(r, s);
  return eleven(s, s + nstatistics);
}

// The tolerance is absolute for expected values up to 1 in size and relative above that: with tol
// 1e-6, an expected 113 may be off by 1.13e-4. The size check comes first because the loop indexes
// got by want's length.
void expectnear(const eleven& got, const eleven& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[k], want[k], tol * std::max(1.0, std::fabs(want[k]))) << k;
}

TEST(StatisticsTables, RowsLeaveTheDiagonalOut) {
  tsmat m;
  onetonine(m);
  m.rdvn.allocsize(3, true);
  m.rdvn.setvalue(2, "second");
  tsmat t;
  ASSERT_TRUE(descriptivestatstable(t, m, false));
  EXPECT_EQ(t.title, "Descriptive Statistics");
  ASSERT_EQ(t.nr, 3);
  ASSERT_EQ(t.nc, 11);
  const std::vector<std::string> labels = {"Minimum", "Mean",  "Maximum",  "Sum",      "Std Dev", "Variance",
                                           "SSQ",     "MCSSQ", "Euc Norm", "N of Obs", "Missing"};
  for (std::int32_t j = 1; j <= 11; ++j) EXPECT_EQ(t.cdvn.getvalue(j), labels[j - 1]);
  EXPECT_EQ(t.rdvn.getvalue(2), "second");
  // row 1: 2, 3; row 2: 4, 6; row 3: 7, 8
  expectnear(rowof(t, 1), {2, 2.5, 3, 5, 0.5, 0.25, 13, 0.5, std::sqrt(13.0), 2, 0}, 1e-6);
  // Variance divides by N, not N - 1: for 4 and 6 the mean is 5, MCSSQ is 1 + 1 = 2 and the
  // variance 2 / 2 = 1. SSQ is taken about zero, 16 + 36 = 52, and the Euclidean norm is its root.
  expectnear(rowof(t, 2), {4, 5, 6, 10, 1, 1, 52, 2, std::sqrt(52.0), 2, 0}, 1e-6);
  expectnear(rowof(t, 3), {7, 7.5, 8, 15, 0.5, 0.25, 113, 0.5, std::sqrt(113.0), 2, 0}, 1e-6);

  tsmat withdiag;
  // A title set before the call must survive; the default one is expected only where the table had
  // none, as with t above.
  withdiag.title = "Mine";
  ASSERT_TRUE(descriptivestatstable(withdiag, m, true));
  EXPECT_EQ(withdiag.title, "Mine");
  // 1, 2, 3: variance 2/3
  expectnear(rowof(withdiag, 1), {1, 2, 3, 6, std::sqrt(2.0 / 3), 2.0 / 3, 14, 2, std::sqrt(14.0), 3, 0}, 1e-6);
}

TEST(StatisticsTables, MatrixColumnAndMissing) {
  tsmat m;
  onetonine(m);
  tstatsrec r;
  matrixstats(m, false, r);  // 2, 3, 4, 6, 7, 8
  // The sum is 30 and the squares add up to 178, so MCSSQ is 178 - 30 * 30 / 6 = 28.
  expectnear(of(r), {2, 5, 8, 30, std::sqrt(28.0 / 6), 28.0 / 6, 178, 28, std::sqrt(178.0), 6, 0}, 1e-12);
  matrixstats(m, true, r);  // 1..9
  expectnear(of(r), {1, 5, 9, 45, std::sqrt(60.0 / 9), 60.0 / 9, 285, 60, std::sqrt(285.0), 9, 0}, 1e-12);
  // Column 2 holds 2, 5, 8 and loses its diagonal 5. The deviations from the mean are -3 and 3,
  // giving MCSSQ 18 and variance 9.
  columnstats(m, 2, false, r);  // 2, 8
  expectnear(of(r), {2, 5, 8, 10, 3, 9, 68, 18, std::sqrt(68.0), 2, 0}, 1e-12);
  tdvec v;
  ASSERT_TRUE(matrixstatsvec(v, m, true));
  ASSERT_EQ(v.n, 11);
  // Positions 4 and 10 are the sum and the observed count.
  EXPECT_EQ(v.getvalue(4), 45);
  EXPECT_EQ(v.getvalue(10), 9);

  // A row of missing values: nothing observed, the accumulator's empty values.
  tsmat g;
  g.allocsize(2, 3);
  for (std::int32_t j = 1; j <= 3; ++j) {
    g.setvalue(1, j, static_cast<float>(j));
    g.setvalue(2, j, 1E38f);
  }
  tsmat t;
  ASSERT_TRUE(descriptivestatstable(t, g, false));  // not square: every cell counts
  eleven row2 = rowof(t, 2);
  EXPECT_EQ(row2[9], 0);
  EXPECT_EQ(row2[10], 3);
  // With nothing observed the mean is a huge value, so a lower bound is tested and not an exact
  // number.
  EXPECT_GE(row2[1], 1E37);
  // Cell (1, 1) is counted although the diagonal was asked to be left out; on a square matrix this
  // row would have N = 2.
  EXPECT_EQ(rowof(t, 1)[9], 3);
  columnstats(g, 1, false, r);
  // Column 1 holds 1 and a missing value, one of each count; the 1 sits at (1, 1) and still
  // counts.
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.nmiss, 1);

  tstrvec l;
  ASSERT_TRUE(statlabels(l));
  EXPECT_EQ(l.n, 11);
  EXPECT_EQ(l.getvalue(1), "Minimum");
  EXPECT_EQ(l.getvalue(11), "Missing");
}

TEST(Bivariate, BinaryPairs) {
  tbivariate b;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {0, 1}, {0, 0}}) b.addcase(x, y);
  b.calc();
  // The intersection adds the smaller of each pair, 1 + 0 + 0 + 0, and the union the larger, 1 + 1
  // + 1 + 0, so Jaccard is 1 / 3.
  EXPECT_EQ(b.intersection, 1);
  EXPECT_EQ(b.union_, 3);
  EXPECT_NEAR(static_cast<double>(b.jaccard), 1.0 / 3, 1e-15);
  EXPECT_EQ(b.precision, 0.5);
  EXPECT_EQ(b.recall, 0.5);
  EXPECT_NEAR(static_cast<double>(b.minmax), 1.0 / 3, 1e-15);
  EXPECT_EQ(b.identity, 0.5);  // 2 x 1 / (2 + 2)
  EXPECT_EQ(b.absdiff, 0.5);   // two differences of 1 over 4 pairs
  EXPECT_NEAR(static_cast<double>(b.euc), std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(static_cast<double>(b.corr), 0, 1e-15);  // x and y uncorrelated
  // Each x lies 0.5 from the mean 0.5, so the population variance is 4 * 0.25 / 4.
  EXPECT_NEAR(static_cast<double>(b.vx), 0.25, 1e-15);
  EXPECT_EQ(b.nummiss, 0);
}

TEST(Bivariate, AgreementDistancesAndUndefinedResults) {
  tbivariate same;
  for (int v : {1, 2, 3}) same.addcase(v, v);
  // No calc() is called here, so asRec() must leave the results ready both in the record and in
  // the fields of same read below.
  bistatsrec r = same.asRec();
  EXPECT_NEAR(static_cast<double>(r.corr), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(r.cov), 2.0 / 3, 1e-15);
  EXPECT_EQ(same.euc, 0);
  EXPECT_EQ(same.identity, 1);
  EXPECT_EQ(same.jaccard, 1);
  EXPECT_EQ(same.chisq, 0);
  EXPECT_EQ(same.gsq, 0);

  tbivariate c;
  c.addcase(2, 1);
  c.addcase(2, 3);
  c.addcase(1, 1E38);  // a missing y: counted in nummiss only
  c.calc();
  EXPECT_EQ(c.n, 2);
  EXPECT_EQ(c.nummiss, 1);
  EXPECT_EQ(c.corr, 1E38L);  // x is constant
  // Only 2 + 2 is summed: the x of a pair with a missing y stays out as well.
  EXPECT_EQ(c.sumx, 4);

  tbivariate g;
  g.addcase(2, 1);
  g.addcase(1, 2);
  g.calc();
  // Here y serves as the expected value: (2 - 1)^2 / 1 + (1 - 2)^2 / 2 = 1.5.
  EXPECT_NEAR(static_cast<double>(g.chisq), 1.0 / 1 + 1.0 / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(g.gsq), 2 * (2 * std::log(2.0) + std::log(0.5)), 1e-15);

  tbivariate none;
  none.calc();
  EXPECT_EQ(none.corr, 1E38L);
  // Empty input gives two kinds of result: the correlation is the missing value, while Jaccard is
  // 0.
  EXPECT_EQ(none.jaccard, 0);  // nothing accumulated
}

TEST(Bivariate, WeightsCountAsRepeats) {
  tbivariate w, rep;
  w.addcasewt(1, 2, 2);
  w.addcasewt(3, 1, 1);
  w.addcasewt(5, 5, -1);  // a negative weight is skipped
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {3, 1}}) rep.addcase(x, y);
  w.calc();
  rep.calc();
  EXPECT_EQ(w.nummiss, 1);
  // n counts the accepted calls, not their weights, so it is 2 here where rep has 3 pairs. The
  // means still agree: (2 * 1 + 3) / 3 = 5 / 3.
  EXPECT_EQ(w.n, 2);
  EXPECT_NEAR(static_cast<double>(w.mx), static_cast<double>(rep.mx), 1e-15);
  EXPECT_NEAR(static_cast<double>(w.vx), static_cast<double>(rep.vx), 1e-15);
  EXPECT_NEAR(static_cast<double>(w.cov), static_cast<double>(rep.cov), 1e-15);
  // Only two distinct points remain, (1, 2) and (3, 1), and they lie on a falling line.
  EXPECT_NEAR(static_cast<double>(w.corr), -1, 1e-15);
  EXPECT_EQ(w.minsum, rep.minsum);
  EXPECT_EQ(w.intersection, rep.intersection);

  // a first pair of weight 0 leaves the means alone and divides by nothing
  tbivariate z;
  z.addcasewt(4, 4, 0);
  z.calc();
  EXPECT_EQ(z.corr, 1E38L);
  EXPECT_FALSE(std::isnan(static_cast<double>(z.cov)));
}

}  // namespace
