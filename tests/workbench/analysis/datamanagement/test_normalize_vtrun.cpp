// Transform > Normalize: the rules on small matrices worked by hand, then
// end to end through the test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/firstgen/usmatrix.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xnormalize.h"
#include "workbench/analysis/datamanagement/xnormalizeform.h"

namespace vt::test {
namespace {

const double nmiss = static_cast<double>(static_cast<float>(missingvalue));

std::unique_ptr<smatrix> normfrom(const std::vector<std::vector<double>>& v) {
  auto p = std::make_unique<smatrix>();
  smatrix& x = *p;
  x.allocsize(static_cast<std::int32_t>(v.size()), static_cast<std::int32_t>(v[0].size()));
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = 0; j < v[0].size(); ++j)
      x.fput(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), v[i][j]);
  return p;
}

void expectcells(const smatrix& x, const std::vector<std::vector<double>>& want) {
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t j = 0; j < want[0].size(); ++j) {
      const double got =
          static_cast<double>(x.fget(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1)));
      if (want[i][j] >= 1e37) {
        EXPECT_GE(got, 1e37) << i << "," << j;
      } else {
        EXPECT_NEAR(got, want[i][j], 1e-5) << i << "," << j;
      }
    }
}

TEST(normalize, KeywordsByPattern) {
  EXPECT_EQ(normalizedimension("rows"), normrows);
  EXPECT_EQ(normalizedimension("Both"), normboth);
  EXPECT_EQ(normalizedimension("x"), 0);
  EXPECT_EQ(normalizemethod("Maximum"), normmaximum);
  EXPECT_EQ(normalizemethod("Mean"), normmean);
  EXPECT_EQ(normalizemethod("sum"), normmarginal);
  EXPECT_EQ(normalizemethod("Norm"), normeuclidean);
  EXPECT_EQ(normalizemethod("Correspondence"), normcorrespondence);
  EXPECT_EQ(normalizemethod("?"), 0);
}

TEST(normalize, RulesOnSmallMatrices) {
  auto rp = normfrom({{1, 3}, {0, 0}, {2, 2}});
  smatrix& r = *rp;
  EXPECT_TRUE(normalizematrix(r, normrows, normmarginal, 0.001L, 100));
  expectcells(r, {{0.25, 0.75}, {1e38, 1e38}, {0.5, 0.5}});

  auto zp = normfrom({{1, 2, 3}});
  smatrix& z = *zp;
  normalizematrix(z, normrows, normzscore, 0.001L, 100);
  expectcells(z, {{-1.224745, 0, 1.224745}});

  auto mp = normfrom({{1, 3}, {4, 2}});
  smatrix& m = *mp;
  normalizematrix(m, normmatrix, normmarginal, 0.001L, 100);
  expectcells(m, {{0.1, 0.3}, {0.4, 0.2}});

  auto cp = normfrom({{1, 1}, {1, 3}});  // r = 2, 4; c = 2, 4
  smatrix& c = *cp;
  normalizematrix(c, normboth, normcorrespondence, 0.001L, 100);
  expectcells(c, {{0.5, 1 / std::sqrt(8.0)}, {1 / std::sqrt(8.0), 0.75}});

  // Both: rows reach 1 and columns 2 / 4.
  auto bp = normfrom({{1, 2, 3, 4}, {4, 3, 2, 1}});
  smatrix& b = *bp;
  EXPECT_TRUE(normalizematrix(b, normboth, normmarginal, 0.0001L, 100));
  for (int i = 1; i <= 2; ++i)
    EXPECT_NEAR(static_cast<double>(b.fget(i, 1) + b.fget(i, 2) + b.fget(i, 3) + b.fget(i, 4)), 1, 1e-3);
  for (int j = 1; j <= 4; ++j) EXPECT_NEAR(static_cast<double>(b.fget(1, j) + b.fget(2, j)), 0.5, 1e-3);

  // No iterations: the one column step, and unconverged.
  auto oncep = normfrom({{1, 2, 3, 4}, {4, 3, 2, 1}});
  smatrix& once = *oncep;
  EXPECT_FALSE(normalizematrix(once, normboth, normmarginal, 0.001L, 0));
  expectcells(once, {{0.1, 0.2, 0.3, 0.4}, {0.4, 0.3, 0.2, 0.1}});
}

using normalizevtrun = dmvtrun;

TEST_F(normalizevtrun, DiagonalZerosWarningsAndRefusals) {
  writedataset("sq", {{{0, 1, 3}, {2, 0, 2}, {1, 1, 0}}});
  writedataset("row", {{{0, 1, 3}}});
  writedataset("wide", {{{1, 2, 3, 4}, {4, 3, 2, 1}}});
  result r =
      runanswers(R"(form TNormalizeDlg
set InputFn = sq
set WhichDims = Rows
set StdMethod = Marginal
set Diagonal = No
press OK

form TNormalizeDlg
set InputFn = row
set Zeros = 0.5
press OK

form TNormalizeDlg
set InputFn = row
set Zeros = ""
set Output = rowmiss
press OK

form TNormalizeDlg
set InputFn = wide
set WhichDims = Sideways
press OK
message OK
set WhichDims = Both
set Zeros = 0
set MaxIt = 0
press OK

form TNormalizeDlg
set InputFn = nosuch
set Output = never
press OK

form TNormalizeDlg
press Cancel
)",
                 {"Normalize1Click", "Normalize1Click", "Normalize1Click", "Normalize1Click", "Normalize1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  dsvalues sq = readdataset("sq-Normed");
  ASSERT_EQ(sq.nm, 1);
  EXPECT_EQ(sq.cells[0], (std::vector<std::vector<double>>{{nmiss, 0.25, 0.75}, {0.5, nmiss, 0.5}, {0.5, 0.5, nmiss}}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Diagonal valid?                         NO")) << logtext(r.out, 1);

  // Zeros 0.5 first: 0.5, 1, 3 over their sum 4.5; a rectangular matrix's diagonal is valid.
  dsvalues half = readdataset("row-Normed");
  ASSERT_EQ(half.nm, 1);
  EXPECT_NEAR(half.at(1, 1, 1), 0.5 / 4.5, 1e-6);
  EXPECT_NEAR(half.at(1, 1, 3), 3 / 4.5, 1e-6);
  EXPECT_TRUE(has(logtext(r.out, 2), "Diagonal valid?                         YES")) << logtext(r.out, 2);

  // An empty Zeros box is missing: the zero cell drops out.
  dsvalues miss = readdataset("rowmiss");
  ASSERT_EQ(miss.nm, 1);
  EXPECT_EQ(miss.cells[0], (std::vector<std::vector<double>>{{nmiss, 0.25, 0.75}}));
  EXPECT_TRUE(has(logtext(r.out, 3), "Zero cells made missing (no constant to replace zeros with): 1\n"))
      << logtext(r.out, 3);
  EXPECT_FALSE(has(logtext(r.out, 2), "Zero cells made missing")) << logtext(r.out, 2);

  EXPECT_TRUE(has(r.out, "=== message Unknown dimension: Sideways")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message WARNING: iterative procedure has failed to converge.")) << r.out;
  dsvalues w = readdataset("wide-Normed");
  ASSERT_EQ(w.nm, 1);
  EXPECT_NEAR(w.at(1, 2, 1), 0.4, 1e-6);
  // A missing input: the dialog again, then Cancel; nothing written.
  EXPECT_FALSE(exists("never"));
  EXPECT_TRUE(logtext(r.out, 5).empty());
}

}  // namespace
}  // namespace vt::test
