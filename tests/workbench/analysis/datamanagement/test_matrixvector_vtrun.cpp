// Data > Matrix to Vector and Transform > Make Interaction Term for
// Regression, checked against cells worked by hand, end to end through the
// test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_matrixvector.h"

namespace vt::test {
namespace {

using mvgrid = std::vector<std::vector<double>>;

void mvmatrix(const mvgrid& g, tsmat& m) {
  m.allocsize(static_cast<std::int32_t>(g.size()), static_cast<std::int32_t>(g[0].size()));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      m.fput(i, j, g[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

mvgrid mvcells(const tsmat& m) {
  mvgrid g(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      g[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = static_cast<double>(m.fget(i, j));
  return g;
}

TEST(matrixtovector, VisitedCellsInRowOrder) {
  tsmat3 x;
  ASSERT_TRUE(x.allocate(3, 3, 2, true, true));
  for (std::int32_t k = 1; k <= 2; ++k)
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 3; ++j) x.setvalue(k, i, j, static_cast<float>(k * 10 * i + j));
  x.mdvn.safesetvalue(1, "first");
  x.mdvn.safesetvalue(2, "second");
  tsmat out;
  matrixtovector(x, true, 0, out);
  EXPECT_EQ(mvcells(out),
            (mvgrid{{1, 2, 12, 22}, {1, 3, 13, 23}, {2, 1, 21, 41}, {2, 3, 23, 43}, {3, 1, 31, 61}, {3, 2, 32, 62}}));
  EXPECT_EQ(out.getcollabel(1), "row");
  EXPECT_EQ(out.getcollabel(2), "col");
  EXPECT_EQ(out.getcollabel(4), "second");
  matrixtovector(x, true, 1, out);
  EXPECT_EQ(mvcells(out), (mvgrid{{1, 2, 12, 22}, {1, 3, 13, 23}, {2, 3, 23, 43}}));
  matrixtovector(x, false, 2, out);
  ASSERT_EQ(out.nr, 6);
  EXPECT_EQ(out.fget(1, 1), 1);
  EXPECT_EQ(out.fget(2, 1), 2);
  EXPECT_EQ(out.fget(2, 2), 1);
  EXPECT_EQ(out.fget(6, 3), 33);
}

TEST(interactionterm, CentredStandardizedAndCellwise) {
  tsmat a, b, p;
  mvmatrix({{1, 2}, {3, 6}}, a);
  prepareinteraction(a, 1);
  EXPECT_EQ(mvcells(a), (mvgrid{{-2, -1}, {0, 3}}));
  mvmatrix({{1, 2}, {3, 6}}, a);
  prepareinteraction(a, 2);
  // sd = sqrt((4 + 1 + 0 + 9) / 4)
  EXPECT_NEAR(static_cast<double>(a.fget(1, 1)), -2 / std::sqrt(3.5), 1e-6);
  EXPECT_NEAR(static_cast<double>(a.fget(2, 2)), 3 / std::sqrt(3.5), 1e-6);
  mvmatrix({{4, 4}, {4, 1e38}}, a);
  prepareinteraction(a, 2);
  EXPECT_EQ(mvcells(a)[0], (std::vector<double>{4, 4}));
  // The cellwise product, not the matrix product ({{19, 22}, {43, 50}}).
  mvmatrix({{1, 2}, {3, 4}}, a);
  mvmatrix({{5, 6}, {7, 1e38}}, b);
  ASSERT_TRUE(interactionterm(a, b, p));
  EXPECT_EQ(p.fget(1, 1), 5);
  EXPECT_EQ(p.fget(1, 2), 12);
  EXPECT_EQ(p.fget(2, 1), 21);
  EXPECT_GE(p.fget(2, 2), 1e37L);
  mvmatrix({{1, 2, 3}}, b);
  EXPECT_FALSE(interactionterm(a, b, p));
}

using matrixvectorvtrun = dmvtrun;

TEST_F(matrixvectorvtrun, MatrixToVectorEndToEnd) {
  writedataset("three", {{{0, 1, 2}, {3, 0, 4}, {5, 6, 0}}});
  writedataset("big", {mvgrid(20, std::vector<double>(20, 1))});
  result r = runanswers(R"(form TMatrixToVector
set InputFn = three
press OK

form TMatrixToVector
set InputFn = big
set ExcludeDiagonals = false
press OK

form TMatrixToVector
set InputFn = nosuch
set OutputFn = never
press OK
message OK
)",
                        {"MatrixtoVector1Click", "MatrixtoVector1Click", "MatrixtoVector1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues v = readdataset("three-vec");
  ASSERT_EQ(v.nr, 6);
  ASSERT_EQ(v.nc, 3);
  EXPECT_EQ(v.cells[0][2], (std::vector<double>{2, 1, 3}));
  EXPECT_EQ(v.cols[0], "row");
  EXPECT_EQ(readdataset("big-vec").nr, 400);
  EXPECT_TRUE(has(logtext(r.out, 2), "Textual output suppressed due to size.")) << r.out;
  EXPECT_FALSE(exists("never"));
}

TEST_F(matrixvectorvtrun, InteractionTermEndToEnd) {
  writedataset("x", {{{1, 2}, {3, 6}}});
  writedataset("w", {{{2, 2}, {0, 0}}});
  writedataset("z", {{{1, 1}, {1, 1}}});
  writedataset("z-mc", {{{7, 7}, {7, 7}}});
  result r = runanswers(R"(form TInteractionTerm
set Input1fn = x
set Input2fn = w
press OK

form TInteractionTerm
set Input1fn = z
set Input2fn = z-mc
set Outputfn = guarded
press OK

form TInteractionTerm
set Input1fn = nosuch
press OK
message OK
press Cancel
)",
                        {"MakeInteractionTermforRegression1Click", "MakeInteractionTermforRegression1Click",
                         "MakeInteractionTermforRegression1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // x centred on 3, w on 1; their cellwise product.
  EXPECT_EQ(readdataset("x-mc").cells[0], (mvgrid{{-2, -1}, {0, 3}}));
  EXPECT_EQ(readdataset("w-mc").cells[0], (mvgrid{{1, 1}, {-1, -1}}));
  EXPECT_EQ(readdataset("xXw").cells[0], (mvgrid{{-2, -1}, {0, -3}}));
  // z's centred copy would have replaced the input z-mc.
  EXPECT_EQ(readdataset("z-mc").cells[0], (mvgrid{{7, 7}, {7, 7}}));
  EXPECT_EQ(readdataset("guarded").cells[0], (mvgrid{{0, 0}, {0, 0}}));
  EXPECT_TRUE(has(r.out, "=== message Input dataset does not exist.")) << r.out;
}

}  // namespace
}  // namespace vt::test
