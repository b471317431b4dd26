// Transform > Graph Theoretic > Multiplex, Transform > Double and Transform >
// Match Marginals: the codes, twins and fits on hand-worked matrices, then
// end to end through the driver.
#include <gtest/gtest.h>

#include <cmath>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_doublevalues.h"
#include "workbench/analysis/datamanagement/vt_matchmarginals.h"
#include "workbench/analysis/datamanagement/vt_multiplex.h"

namespace vt::test {
namespace {

using rows = std::vector<std::vector<double>>;

void rsstack(tsmat3& m, const std::vector<rows>& levels) {
  const auto nr = static_cast<std::int32_t>(levels[0].size()), nc = static_cast<std::int32_t>(levels[0][0].size());
  ASSERT_TRUE(m.allocsize(nr, nc, static_cast<std::int32_t>(levels.size())));
  for (std::size_t k = 0; k < levels.size(); ++k)
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        m.setvalue(static_cast<std::int32_t>(k + 1), i, j,
                   static_cast<float>(levels[k][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]));
}

rows rslevel(const tmat& m) {
  rows r(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      r[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = static_cast<double>(m.fget(i, j));
  return r;
}

TEST(multiplex, CodesPatternsAndPresence) {
  tsmat3 x;
  tsmat out;
  multiplexlegend legend;
  // Only 1: code 1 "01"; only 2: 2 "10"; both: 3 "11"; neither: 0 "00".
  rsstack(x, {{{1, 0}, {1, 0}}, {{0, 1}, {1, 0}}});
  ASSERT_TRUE(multiplexcodes(x, out, legend));
  EXPECT_EQ(rslevel(out), (rows{{1, 2}, {3, 0}}));
  EXPECT_EQ(legend.codes, (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(legend.patterns, (std::vector<std::string>{"00", "01", "10", "11"}));
  // 0.5 is present; 0, negative and missing values are not; the legend
  // holds only the codes that occur.
  rsstack(x, {{{0.5, -1}, {1E38, 0}}, {{0, 0}, {0, 0}}, {{2, 0}, {0, 0}}});
  ASSERT_TRUE(multiplexcodes(x, out, legend));
  EXPECT_EQ(rslevel(out), (rows{{5, 0}, {0, 0}}));
  EXPECT_EQ(legend.codes, (std::vector<std::int64_t>{0, 5}));
  EXPECT_EQ(legend.patterns, (std::vector<std::string>{"000", "101"}));
}

TEST(doublevalues, ReversalBasesMissingAndLabels) {
  tsmat3 x, out;
  rsstack(x, {{{1, 2, 3, 4, 5}}});
  doublesettings s;  // minimum 0, maximum the data's: twins 5 - x
  ASSERT_TRUE(doublecolumns(x, s, out));
  EXPECT_EQ(rslevel(out), (rows{{1, 2, 3, 4, 5, 4, 3, 2, 1, 0}}));
  // Both blank: within the data's own range, also all negative.
  rsstack(x, {{{-5, -3}, {-1, 1E38}}});
  s.minval = "";
  ASSERT_TRUE(doublecolumns(x, s, out));
  EXPECT_EQ(out.getvalue(1, 1, 3), -1);
  EXPECT_EQ(out.getvalue(1, 1, 4), -3);
  EXPECT_EQ(out.getvalue(1, 2, 3), -5);
  EXPECT_GE(out.getvalue(1, 2, 4), 1E37f);
  // No reversal: an exact copy.
  s.reverse = false;
  ASSERT_TRUE(doublecolumns(x, s, out));
  EXPECT_EQ(out.getvalue(1, 1, 3), -5);
  // Labels: A, B, A-, B-.
  x.alloclabels(1);
  x.cdvn.setvalue(1, "A");
  x.cdvn.setvalue(2, "B");
  ASSERT_TRUE(doublecolumns(x, s, out));
  std::vector<std::string> labels;
  for (std::int32_t j = 1; j <= out.nc; ++j) labels.push_back(out.getcollabel(j));
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "A-", "B-"}));
}

TEST(matchmarginals, FittedSumsCyclesAndLimits) {
  tsmat m, t;
  std::vector<double> r, c;
  // Its own marginals: unchanged, the first column sums already match.
  m.allocsize(2, 2);
  const rows own{{1, 2}, {3, 4}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) m.fput(i, j, own[i - 1][j - 1]);
  cellmarginals(m, r, c);
  EXPECT_EQ(matchmarginalsipf(m, r, c, 100), 0);
  EXPECT_EQ(rslevel(m), own);
  // (1 1 / 1 1) to the marginals of (3 1 / 1 3): (2 2 / 2 2) after the first column step.
  t.allocsize(2, 2);
  t.fput(1, 1, 3);
  t.fput(1, 2, 1);
  t.fput(2, 1, 1);
  t.fput(2, 2, 3);
  cellmarginals(t, r, c);
  m.fill(true, 1);
  EXPECT_EQ(matchmarginalsipf(m, r, c, 100), 1);
  EXPECT_EQ(rslevel(m), (rows{{2, 2}, {2, 2}}));
  // An all-zero row stays zero and its target is never met: 100 cycles.
  m.fill(true, 1);
  m.fput(1, 1, 0);
  m.fput(1, 2, 0);
  EXPECT_EQ(matchmarginalsipf(m, r, c, 100), 100);
  EXPECT_EQ(m.fget(1, 1), 0);
  EXPECT_EQ(m.fget(1, 2), 0);
  // Row total 2, column total 6: the column sums are exact at the end.
  m.fill(true, 1);
  EXPECT_EQ(matchmarginalsipf(m, {1, 1}, {3, 3}, 100), 100);
  EXPECT_NEAR(m.fget(1, 1) + m.fget(2, 1), 3, 1E-4);
  EXPECT_NEAR(m.fget(1, 2) + m.fget(2, 2), 3, 1E-4);
}

using rescalevtrun = dmvtrun;

TEST_F(rescalevtrun, FormsRunRefuseAndCancel) {
  writedataset("two", {{{1, 0}, {1, 0}}, {{0, 1}, {1, 0}}}, {"a", "b"}, {"a", "b"}, {"work", "kin"});
  writedataset("one", {{{0, 2}, {0, 0}}});
  writedataset("attrs", {{{1, 5}, {2, 4}}}, {}, {"A", "B"});
  writedataset("flat", {{{1, 1}, {1, 1}}});
  writedataset("target", {{{3, 1}, {1, 3}}});
  writedataset("big", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}});
  result r = runanswers(R"(form TMultiplexityCoder
set NetFn = two
press OK

form TMultiplexityCoder
set NetFn = one
press OK

form TDoubleDlg
set inputfn = attrs
press OK

form TMatchMarginalsDlg
set inputfn = big
set marginalfn = target
press OK
message OK
set inputfn = flat
press OK

form TDoubleDlg
press Cancel
)",
                        {"Multiplex1Click", "Multiplex1Click", "Double1Click", "MatchMarginals1Click", "Double1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues mpx = readdataset("two-mpx");
  ASSERT_EQ(mpx.nm, 1);
  EXPECT_EQ(mpx.cells[0], (rows{{1, 2}, {3, 0}}));
  EXPECT_EQ(mpx.rows, (std::vector<std::string>{"a", "b"}));
  const std::string log1 = logtext(r.out, 1);
  EXPECT_TRUE(has(log1, "Legend:\n\n  0: 00\n  1: 01\n  2: 10\n  3: 11\n")) << log1;
  // Line 1 names the relation of the pattern's first character: relation 2.
  EXPECT_TRUE(has(log1, "Order of relations:\n\n1 kin\n2 work\n")) << log1;
  EXPECT_TRUE(has(logtext(r.out, 2), "Running Multiplex Coder on less than 2 relations is kind of silly.")) << r.out;
  EXPECT_EQ(readdataset("one-mpx").cells[0], (rows{{0, 1}, {0, 0}}));

  // Default bases: minimum 0, maximum 5.
  const dsvalues dbl = readdataset("attrs-dbl");
  EXPECT_EQ(dbl.cols, (std::vector<std::string>{"A", "B", "A-", "B-"}));
  EXPECT_EQ(dbl.cells[0], (rows{{1, 5, 4, 0}, {2, 4, 3, 1}}));

  EXPECT_TRUE(has(r.out, "=== message ERROR: Dataset big is 3 x 3 but the marginals of target are for 2 x 2."))
      << r.out;
  EXPECT_FALSE(exists("big-MatchedMarg"));
  EXPECT_EQ(readdataset("flat-MatchedMarg").cells[0], (rows{{2, 2}, {2, 2}}));
}

// A single-precision cell holds the codes of 24 relations exactly: a dyad
// in all 24 is 2^24 - 1 = 16777215, one in relation 24 alone 2^23. Past
// 24 relations two combinations would share a code (2^25 + 1 is stored as
// 2^25), so 26 relations are refused naming the dataset, the count and the
// limit, once; nothing is saved and the form stays open.
TEST_F(rescalevtrun, MultiplexCodesPast24RelationsAreRefused) {
  const auto stack = [](int nm) {
    levels l;
    for (int k = 1; k <= nm; ++k) l.push_back({{1, k == nm ? 1.0 : 0.0}, {0, 0}});
    return l;
  };
  writedataset("r24", stack(24));
  writedataset("r26", stack(26));
  result r = runanswers(
      "form TMultiplexityCoder\nset NetFn = r24\npress OK\n"
      "form TMultiplexityCoder\nset NetFn = r26\npress OK\npress Cancel\n",
      {"Multiplex1Click", "Multiplex1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readdataset("r24-mpx").cells[0], (rows{{16777215, 8388608}, {0, 0}}));
  EXPECT_TRUE(has(r.out, " has 26 relations; the multiplexity coder codes at most 24.\n")) << r.out;
  EXPECT_EQ(r.out.find("=== message"), r.out.rfind("=== message")) << r.out;
  EXPECT_FALSE(exists("r26-mpx"));
}

}  // namespace
}  // namespace vt::test
