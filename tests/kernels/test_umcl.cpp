// The Markov cluster steps on small hand-worked matrices.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsparsemat.h"
#include "kernels/groups/umcl.h"

using namespace vt;

namespace {

void mclmatrix(tsmat& m, std::int32_t n, const std::vector<std::pair<int, int>>& ties) {
  m.allocsize(n, n);
  m.zerofill(true);
  for (const auto& [i, j] : ties) {
    m.fput(i, j, 1);
    m.fput(j, i, 1);
  }
}

TEST(mcl, TwoTrianglesAndAnIsolate) {
  // Triangles 1-2-3 and 4-5-6, node 7 alone.
  tsmat m;
  mclmatrix(m, 7, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}});
  tMCL c;
  c.maxit = 25;
  c.run(m);
  EXPECT_TRUE(c.converged());
  std::vector<std::int32_t> part;
  c.getpart(part);
  ASSERT_EQ(part.size(), 7U);
  EXPECT_EQ(part[0], part[1]);
  EXPECT_EQ(part[1], part[2]);
  EXPECT_EQ(part[3], part[4]);
  EXPECT_EQ(part[4], part[5]);
  EXPECT_NE(part[0], part[3]);
  EXPECT_GE(part[0], 1);
  EXPECT_LE(part[0], 3);
  EXPECT_GE(part[3], 4);
  EXPECT_LE(part[3], 6);
  EXPECT_EQ(part[6], 7);  // the isolate's row holds only its diagonal
  // Each row ends row-stochastic.
  for (std::int32_t i = 1; i <= 7; ++i) {
    double s = 0;
    for (std::int32_t j = 1; j <= 7; ++j) s += static_cast<double>(m.fget(i, j));
    EXPECT_NEAR(s, 1, 1E-5);
  }
}

TEST(mcl, SparseRunMatchesDense) {
  // A path 1-2-3-4-5 bridged to a triangle 6-7-8, and 9 alone: the sparse
  // class keeps only the entries the dense one has above zero, with the
  // same values, so rows, residual and rounds agree.
  const std::vector<std::pair<int, int>> ties = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {6, 8}};
  tsmat d;
  mclmatrix(d, 9, ties);
  tsparsemat sp;
  sp.allocsize(9, 9);
  for (const auto& [i, j] : ties) {
    sp.setcellval(i, j, 1);
    sp.setcellval(j, i, 1);
  }
  tMCL dense;
  tMCLsparse sparse;
  dense.maxit = sparse.maxit = 25;
  dense.run(d);
  sparse.run(sp);
  EXPECT_EQ(sparse.it, dense.it);
  EXPECT_NEAR(sparse.residual, dense.residual, 1e-6);
  for (std::int32_t i = 1; i <= 9; ++i)
    for (std::int32_t j = 1; j <= 9; ++j) EXPECT_NEAR(sp.getcellval(i, j), d.fget(i, j), 1e-5) << i << "," << j;
  // Each row's first stored entry is its first positive column.
  std::vector<std::int32_t> dp, spart, crowded;
  dense.getpart(dp);
  sparse.getpart(spart, crowded);
  EXPECT_EQ(spart, dp);
  std::size_t wide = 0;
  for (std::int32_t i = 1; i <= 9; ++i) wide += sp.rowcells(i).size() >= 2 ? 1 : 0;
  EXPECT_EQ(crowded.size(), wide);
  EXPECT_EQ(sp.rowcells(9).size(), 1U);  // the isolate: its loop alone
}

TEST(mcl, StepsByHand) {
  tMCL c;
  c.n = 2;
  c.a = {1, 3, 0, 0};
  c.makerowstochastic();
  EXPECT_EQ(c.a, (std::vector<float>{0.25f, 0.75f, 0, 0}));  // the empty row stays
  // Largest entry minus the sum of squares: 0.75 - 0.625.
  c.getresidual();
  EXPECT_DOUBLE_EQ(c.residual, 0.125);
  c.a = {0.5f, 0.5f, 0, 1};
  c.getresidual();
  EXPECT_DOUBLE_EQ(c.residual, 0);
  // Square: (0.5 0.5; 0 1)^2 = (0.25 0.75; 0 1).
  c.expand();
  EXPECT_EQ(c.a, (std::vector<float>{0.25f, 0.75f, 0, 1}));
  // Diagonal value 0 leaves the diagonal; pruning below the threshold.
  c.loopgain = 0;
  c.a = {0.0005f, 0.2f, 0.3f, 0.7f};
  c.preparediagonal();
  c.prune();
  EXPECT_EQ(c.a, (std::vector<float>{0, 0.2f, 0.3f, 0.7f}));
  // A cap of 0 reads the part off the row-stochastic start, not converged.
  tsmat m;
  mclmatrix(m, 2, {{1, 2}});
  tMCL z;
  z.maxit = 0;
  z.run(m);
  EXPECT_FALSE(z.converged());
  EXPECT_EQ(z.it, 1);
}

}  // namespace
