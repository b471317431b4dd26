#include <gtest/gtest.h>

#include <cmath>

#include "core/general/ucommon.h"
#include "core/vectors/utdvec.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/system/messages.h"
#include "tests/kernels/graphs.h"

using namespace vt;
using test::build;
using test::valuesof;

namespace {

TEST(AdjlistDistances, FromOneNodeGivesMinusOneForTheUnreached) {
  tadjlist g;
  build(g, 3, {{1, 2}, {2, 3}}, false);
  tivec d;
  g.getdistfrom(d, 3, true);
  EXPECT_EQ(valuesof(d), (std::vector<std::int32_t>{-1, -1, 0}));
  g.getdistfrom(d, 1, true);
  EXPECT_EQ(valuesof(d), (std::vector<std::int32_t>{0, 1, 2}));
  // The compact kind keeps both forms: its own (nr for unreachable) and this one.
  tefficientadjlist e;
  build(e, 3, {{1, 2}, {2, 3}}, false);
  e.getdistfrom(d, 3, true);
  EXPECT_EQ(d.getvalue(1), -1);
}

TEST(AdjlistDistances, AllPairsFillAndCountTheUnreached) {
  tadjlist g;
  ASSERT_TRUE(g.allocsize(2, 2));
  timat m;
  std::int32_t unreached = -1;
  ASSERT_TRUE(g.getdistances(m, unreached, -2147483647));
  EXPECT_EQ(unreached, 2);
  EXPECT_EQ(m.getvalue(1, 2), 2);
  EXPECT_EQ(m.getvalue(2, 1), 2);
  EXPECT_EQ(m.getvalue(1, 1), 0);

  tsmat s;
  ASSERT_TRUE(g.getdistances(s, unreached, 9.5L));
  EXPECT_EQ(unreached, 2);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(1, 2)), 9.5f);
  // A path 1 - 2 - 3 (both ways): distance 2 between the ends, nothing unreached.
  tadjlist p;
  build(p, 3, {{1, 2}, {2, 3}}, true);
  ASSERT_TRUE(p.getdistances(s, unreached, -2147483647));
  EXPECT_EQ(unreached, 0);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(1, 3)), 2.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(3, 2)), 1.0f);
}

TEST(AdjlistDistances, BothMatrixFormsAgreeWithTheSearchFromEachNode) {
  // A random sparse directed graph of 300 nodes: many blocks of sources,
  // unreachable pairs in both directions.
  tadjlist g;
  ASSERT_TRUE(g.allocsize(300, 300));
  std::uint32_t seed = 5;
  for (int k = 0; k < 450; ++k) {
    seed = seed * 1103515245u + 12345u;
    const auto a = 1 + static_cast<std::int32_t>((seed >> 8) % 300u);
    seed = seed * 1103515245u + 12345u;
    g.addarc(a, 1 + static_cast<std::int32_t>((seed >> 8) % 300u));
  }
  timat m;
  tsmat s;
  std::int32_t ui = 0, us = 0, counted = 0;
  ASSERT_TRUE(g.getdistances(m, ui, -1));
  ASSERT_TRUE(g.getdistances(s, us, -1.0L));
  tivec d;
  for (std::int32_t i = 1; i <= 300; ++i) {
    g.getdistfrom(d, i, true);
    for (std::int32_t j = 1; j <= 300; ++j) {
      counted += d.getvalue(j) < 0;
      ASSERT_EQ(m.getvalue(i, j), d.getvalue(j));
      ASSERT_EQ(static_cast<float>(s.fget(i, j)), static_cast<float>(d.getvalue(j)));
    }
  }
  EXPECT_EQ(ui, counted);
  EXPECT_EQ(us, counted);
  EXPECT_GT(counted, 0);
}

TEST(AdjlistEigenvector, SymmetricTriangleConvergesToOneOverRootThree) {
  tadjlist g;
  build(g, 3, {{1, 2}, {2, 3}, {1, 3}}, true);
  for (bool in : {false, true}) {
    tdvec v;
    extended lambda = 0;
    std::int32_t it = 0;
    bool stalled = true;
    const bool ok = in ? getineigenvector(g, v, lambda, 0.00001L, 1000, &stalled, it)
                       : getouteigenvector(g, v, lambda, 0.00001L, 1000, &stalled, it);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(stalled);
    EXPECT_NEAR(static_cast<double>(lambda), 2.0, 1e-12);
    for (std::int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(static_cast<double>(v.fget(i)), 1 / std::sqrt(3.0), 1e-12);
  }
}

TEST(AdjlistEigenvector, DirectedOutOfAListIsInOfItsReverse) {
  // Cycles of lengths 3 (1 2 3) and 2 (2 3): primitive, so the iteration
  // converges; lambda^3 = lambda + 1 gives the plastic number 1.3247...
  tadjlist g, r;
  build(g, 3, {{1, 2}, {2, 3}, {3, 1}, {3, 2}}, false);
  build(r, 3, {{2, 1}, {3, 2}, {1, 3}, {2, 3}}, false);
  tdvec a, b;
  extended la = 0, lb = 0;
  std::int32_t it = 0;
  ASSERT_TRUE(getouteigenvector(g, a, la, 1e-12L, 1000, nullptr, it));
  ASSERT_TRUE(getineigenvector(r, b, lb, 1e-12L, 1000, nullptr, it));
  EXPECT_NEAR(static_cast<double>(la), 1.324717957244746, 1e-9);
  EXPECT_NEAR(static_cast<double>(lb), 1.324717957244746, 1e-9);
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_NEAR(static_cast<double>(a.fget(i)), static_cast<double>(b.fget(i)), 1e-9);
    double s = 0;  // (A v)(i) = lambda v(i) over out-ties
    for (std::int32_t j : g.altersof(i)) s += static_cast<double>(a.fget(j));
    EXPECT_NEAR(s, static_cast<double>(la * a.fget(i)), 1e-9);
  }
}

TEST(AdjlistEigenvector, NoTiesGiveZeroAndOnlyTheInRoutineFlagsIt) {
  tadjlist g;
  ASSERT_TRUE(g.allocsize(3, 3));
  auto& shown = sys::scriptedhandler().shown;
  sys::scriptedhandler().clear();
  tdvec v;
  extended lambda = 5;
  std::int32_t it = 0;
  bool stalled = true;
  EXPECT_FALSE(getouteigenvector(g, v, lambda, 0.00001L, 1000, &stalled, it));
  EXPECT_EQ(lambda, 0);
  EXPECT_FALSE(stalled);
  EXPECT_FALSE(getineigenvector(g, v, lambda, 0.00001L, 1000, &stalled, it));
  EXPECT_EQ(lambda, 0);
  EXPECT_TRUE(stalled);
  EXPECT_TRUE(shown.empty());  // the caller says so
}

TEST(AdjlistEigenvector, OscillationStopsAtTheLimitWithAWarning) {
  // The path 1 - 2 - 3 is bipartite: from all ones the iteration swings
  // between (1, 1, 1)/sqrt 3 and (1, 2, 1)/sqrt 6 for ever.
  tadjlist g;
  build(g, 3, {{1, 2}, {2, 3}}, true);
  sys::scriptedhandler().clear();
  tdvec v;
  extended lambda = 0;
  std::int32_t it = 0;
  bool stalled = false;
  EXPECT_FALSE(getouteigenvector(g, v, lambda, 0.00001L, 50, &stalled, it));
  EXPECT_EQ(it, 50);
  EXPECT_EQ(lambda, 0);
  EXPECT_TRUE(stalled);
}

// Iterated on A + I the same path converges to A's principal eigenvector:
// eigenvalue sqrt 2, the vector (1, sqrt 2, 1) / 2. Without ties the
// eigenvalue is 0 and nothing stalls.
TEST(AdjlistEigenvector, SymmetricIterationConvergesOnABipartitePath) {
  tadjlist g;
  build(g, 3, {{1, 2}, {2, 3}}, true);
  tdvec v;
  extended lambda = 0;
  std::int32_t it = 0;
  bool stalled = true;
  EXPECT_TRUE(getsymmetriceigenvector(g, v, lambda, 1e-12L, 1000, &stalled, it));
  EXPECT_FALSE(stalled);
  EXPECT_NEAR(static_cast<double>(lambda), std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(static_cast<double>(v.fget(1)), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(v.fget(2)), std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(static_cast<double>(v.fget(3)), 0.5, 1e-9);
  tadjlist none;
  ASSERT_TRUE(none.allocsize(3, 3));
  EXPECT_FALSE(getsymmetriceigenvector(none, v, lambda, 1e-12L, 1000, &stalled, it));
  EXPECT_EQ(lambda, 0);
  EXPECT_FALSE(stalled);
}

}  // namespace
