// CONCOR's split of one block, against an iteration worked independently
// (two-pass means and sums of squares in double, each pass rounded to single).
#include <gtest/gtest.h>

#include <vector>

#include "core/matrices/utsmat.h"
#include "kernels/cluster/uconcor.h"
#include "kernels/stats/utcorr.h"

namespace vt {
namespace {

// Eight actors, directed ties, one row each.
const std::vector<float> concorties = {0, 1, 1, 0, 0, 0, 1, 0,  //
                                       1, 0, 1, 0, 0, 0, 0, 0,  //
                                       1, 1, 0, 1, 0, 0, 0, 0,  //
                                       0, 0, 0, 0, 1, 1, 0, 1,  //
                                       0, 0, 1, 1, 0, 1, 0, 0,  //
                                       0, 0, 0, 1, 1, 0, 0, 1,  //
                                       1, 0, 0, 0, 0, 1, 0, 0,  //
                                       0, 1, 0, 1, 0, 1, 0, 0};

TEST(concor, RowCorrelationsAreThePearsonOfEachPair) {
  std::vector<float> c;
  concorrowcorrelations(concorties, 8, c, concorrule{});
  // r(1, 2) = 1 / sqrt(45); r(1, 4) = -0.6; r(1, 7) = -1 / sqrt(5); r(3, 8) = 7 / 15.
  EXPECT_NEAR(c[0 * 8 + 1], 0.149071202, 1e-7);
  EXPECT_NEAR(c[0 * 8 + 3], -0.6, 1e-7);
  EXPECT_NEAR(c[0 * 8 + 6], -0.44721359, 1e-7);
  EXPECT_NEAR(c[2 * 8 + 7], 0.466666669, 1e-7);
  EXPECT_EQ(c[5 * 8 + 5], 1.0f);
  EXPECT_EQ(c[3 * 8 + 0], c[0 * 8 + 3]);
}

TEST(concor, CentredProductsMatchRunningMeans) {
  // Valued rows with a wide spread of means: the one-pass product of
  // centred, scaled rows against the running-means correlation of each pair.
  const std::int32_t m = 40;
  std::vector<float> w(static_cast<std::size_t>(m * m));
  std::uint32_t seed = 7;
  for (auto& x : w) {
    seed = seed * 1103515245u + 12345u;
    x = static_cast<float>((seed >> 8) % 1000) / 100.0f + static_cast<float>(&x - w.data()) / 400.0f;
  }
  std::vector<float> c;
  concorrowcorrelations(w, m, c, concorrule{});
  for (std::int32_t k = 0; k < m; ++k)
    for (std::int32_t l = 0; l < k; ++l) {
      tcorr t;
      for (std::int32_t j = 0; j < m; ++j)
        t.addcase(w[static_cast<std::size_t>(k * m + j)], w[static_cast<std::size_t>(l * m + j)]);
      tcorrrec r;
      t.calc(r);
      EXPECT_NEAR(c[static_cast<std::size_t>(k * m + l)], static_cast<float>(r.corr), 2e-7) << k << " " << l;
    }
}

TEST(concor, ConstantRowsFollowTheRule) {
  // Rows 1 and 2 constant, row 3 varies.
  const std::vector<float> w = {2, 2, 2, 5, 5, 5, 0, 1, 2};
  std::vector<float> c;
  concorrule standard;
  concorrowcorrelations(w, 3, c, standard);
  EXPECT_EQ(c[0 * 3 + 1], 1.0f);
  EXPECT_EQ(c[0 * 3 + 2], 0.0f);
  concorrule interactive;
  interactive.bothconstant = 0;
  concorrowcorrelations(w, 3, c, interactive);
  EXPECT_EQ(c[0 * 3 + 1], 0.0f);
  // In small units the varying row still varies (a fixed cut on its
  // spread made it constant) and the constant ones stay constant.
  // Rows 3 and 4 run opposite ways: -1.
  const std::vector<float> small = {2e-8f, 2e-8f, 2e-8f, 2e-8f, 5e-8f, 5e-8f, 5e-8f, 5e-8f,
                                    0,     1e-8f, 2e-8f, 3e-8f, 3e-8f, 2e-8f, 1e-8f, 0};
  concorrowcorrelations(small, 4, c, standard);
  EXPECT_EQ(c[0 * 4 + 1], 1.0f);
  EXPECT_EQ(c[0 * 4 + 2], 0.0f);
  EXPECT_NEAR(c[3 * 4 + 2], -1.0f, 1e-6);
}

TEST(concor, SplitConvergesToTheWorkedGroups) {
  std::vector<float> first;
  concorrowcorrelations(concorties, 8, first, concorrule{});
  struct splitcase {
    std::int32_t maxit;
    bool atleastone;
    std::vector<std::int8_t> groups;
    std::int32_t passes;
  };
  const std::vector<splitcase> cases = {
      {25, true, {1, 1, 1, 2, 1, 2, 1, 2}, 7},
      // One pass is not enough for actor 7.
      {1, true, {1, 1, 1, 2, 1, 2, 2, 2}, 1},
      // A cap below 1 is one pass in the standard command ...
      {0, true, {1, 1, 1, 2, 1, 2, 2, 2}, 1},
      // ... and no pass at all in the interactive one: all but the first go to 2.
      {0, false, {1, 2, 2, 2, 2, 2, 2, 2}, 0},
  };
  for (const splitcase& k : cases) {
    std::vector<float> w = first;
    concorrule r;
    r.maxiterations = k.maxit;
    r.atleastonepass = k.atleastone;
    r.threshold = 0.8;
    std::vector<std::int8_t> g;
    std::int32_t passes = -1;
    concorsplitrows(w, 8, r, g, passes);
    EXPECT_EQ(g, k.groups) << k.maxit << " " << k.atleastone;
    EXPECT_EQ(passes, k.passes) << k.maxit;
  }
}

TEST(concor, SplitBlockNamesTheActorsOfItsRows) {
  // The first correlations as a matrix over actors 1..8, split for blocks
  // whose rows come in another order: the worked groups {1 2 3 5 7} and
  // {4 6 8}, with group 1 the one holding the block's first actor.
  std::vector<float> first;
  concorrowcorrelations(concorties, 8, first, concorrule{});
  tsmat corr;
  ASSERT_TRUE(corr.allocsize(8, 8));
  for (std::int32_t i = 1; i <= 8; ++i)
    for (std::int32_t j = 1; j <= 8; ++j) corr.setvalue(i, j, first[static_cast<std::size_t>((i - 1) * 8 + j - 1)]);
  std::vector<std::int32_t> g1, g2;
  concorsplitblock(corr, {8, 7, 6, 5, 4, 3, 2, 1}, concorrule{}, g1, g2);
  EXPECT_EQ(g1, (std::vector<std::int32_t>{8, 6, 4}));
  EXPECT_EQ(g2, (std::vector<std::int32_t>{7, 5, 3, 2, 1}));
  // Two rows [1 c] and [c 1] correlate -1: the two actors part.
  concorsplitblock(corr, {4, 2}, concorrule{}, g1, g2);
  EXPECT_EQ(g1, std::vector<std::int32_t>{4});
  EXPECT_EQ(g2, std::vector<std::int32_t>{2});
}

TEST(concor, TinyBlocks) {
  std::vector<float> w = {1};
  std::vector<std::int8_t> g;
  std::int32_t passes = 0;
  concorsplitrows(w, 1, concorrule{}, g, passes);
  EXPECT_EQ(g, std::vector<std::int8_t>{1});
  w.clear();
  concorsplitrows(w, 0, concorrule{}, g, passes);
  EXPECT_TRUE(g.empty());
}

}  // namespace
}  // namespace vt
