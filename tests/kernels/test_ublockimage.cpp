/*
 * Checks block densities, the fit of an image to its data and per-block cell statistics on small
 * matrices worked by hand. The tests give each node a class number counted from 1, call the
 * kernel, then compare the status (0 for success, 1 for refused input) and the resulting cells.
 * The fit tests depend on order: blockimage must fill the image before blockfit correlates it with
 * the data, under the same partition and diagonal setting. A missing cell is left out of its
 * block, and a block with nothing to count comes back missing rather than 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/matrices/utsmat.h"
#include "kernels/cluster/ublockimage.h"

using namespace vt;

namespace {

// Takes the values row by row, so the list must hold at least nr * nc of them. The helper returns
// void because ASSERT_EQ needs that, and a failed assertion leaves only the helper, not the
// calling test.
void bifill(smatrix& m, std::int32_t nr, std::int32_t nc, std::initializer_list<float> v) {
  ASSERT_EQ(m.allocsize(nr, nc), 0);
  auto it = v.begin();
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(i, j, *it++);
}

void bisetpart(sivector& v, std::initializer_list<int> x) {
  ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(x.size())), 0);
  std::int32_t i = 1;
  for (int g : x) v[i++] = static_cast<smallint>(g);
}

// Flattens the matrix row by row, so cell (i, j) lands at (i - 1) * nc + j - 1 and one vector
// comparison covers both shape and values.
std::vector<float> bicells(const smatrix& m) {
  std::vector<float> r;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(m.getvalue(i, j));
  return r;
}

constexpr float bina = 1E38f;

}  // namespace

TEST(Blockimage, MeansPerBlock) {
  smatrix d, img;
  bifill(d, 4, 4,
         {0, 1, 1, 0,  //
          1, 0, 0, 0,  //
          0, 1, 0, 1,  //
          1, 0, 1E38f, 0});
  sivector p;
  bisetpart(p, {1, 1, 2, 2});
  // Block (1,1) off the diagonal: 1, 1 -> 1; (1,2): 1, 0, 0, 0; (2,1): 0, 1, 1, 0;
  // (2,2): 1 (the missing cell is not counted).
  ASSERT_EQ(blockimage(d, img, p, 0, false), 0);
  // A class count of 0 still yields a 2 by 2 image, so the count is taken from the partition.
  EXPECT_EQ(bicells(img), (std::vector<float>{1, 0.25f, 0.5f, 1}));
  // With the diagonal: (1,1) 2 / 4, (2,2) 1 / 3.
  ASSERT_EQ(blockimage(d, img, p, 2, true), 0);
  EXPECT_EQ(bicells(img), (std::vector<float>{0.5f, 0.25f, 0.5f, 1.0f / 3}));
}

TEST(Blockimage, EmptyClassAndSingletonDiagonalAreMissing) {
  smatrix d, img;
  bifill(d, 3, 3, {0, 1, 1, 1, 0, 1, 1, 1, 0});
  sivector p;
  bisetpart(p, {1, 1, 3});  // class 2 holds nobody; class 3 one node
  ASSERT_EQ(blockimage(d, img, p, 3, false), 0);
  // Row 2 and column 2 are missing because class 2 has no members. Cell (3,3) is missing because
  // the one cell of that block is on the diagonal, which is left out here.
  EXPECT_EQ(bicells(img), (std::vector<float>{1, bina, 1, bina, bina, bina, 1, bina, bina}));
}

TEST(Blockimage, ClassesOutsideTheRangeAreRefused) {
  smatrix d, img;
  bifill(d, 3, 3, {0, 1, 1, 1, 0, 1, 1, 1, 0});
  // With two classes allowed, 0 falls below the range and 3 above it; each must be refused.
  for (auto part : {std::vector<int>{1, 0, 2}, std::vector<int>{1, 3, 2}}) {
    sivector p;
    ASSERT_EQ(p.allocsize(3), 0);
    for (int i = 0; i < 3; ++i) p[i + 1] = static_cast<smallint>(part[i]);
    EXPECT_EQ(blockimage(d, img, p, 2, false), 1);
  }
  sivector shortp;
  bisetpart(shortp, {1, 2});  // fewer classes than rows
  EXPECT_EQ(blockimage(d, img, shortp, 2, false), 1);
  smatrix t;
  EXPECT_EQ(densitytable(d, t, shortp, shortp, 2, 2, false), 1);
  float fit = 0;
  EXPECT_EQ(blockfit(fit, d, d, false, shortp, shortp), 1);
}

TEST(Densitytable, RowAndColumnPartitions) {
  smatrix d, t;
  bifill(d, 2, 3, {1, 0, 1, 0, 0, 1});
  sivector rp, cp;
  bisetpart(rp, {1, 2});
  bisetpart(cp, {2, 1, 2});
  ASSERT_EQ(densitytable(d, t, rp, cp, 2, 2, true), 0);
  EXPECT_EQ(t.title, "Density Table");
  // Columns 1 and 3 form class 2: row 1 gives (1 + 1) / 2 = 1 and row 2 gives (0 + 1) / 2 = 0.5.
  // Column 2 alone is class 1 and holds only zeros.
  EXPECT_EQ(bicells(t), (std::vector<float>{0, 1, 0, 0.5f}));
}

TEST(Blockfit, ConstantExactAndImperfect) {
  sivector p;
  bisetpart(p, {1, 1, 2, 2});
  smatrix constant, img;
  bifill(constant, 4, 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  ASSERT_EQ(blockimage(constant, img, p, 2, false), 0);
  float fit = 0;
  EXPECT_EQ(blockfit(fit, constant, img, false, p, p), 0);
  // Without variance there is no correlation, so the fit is missing while the call itself still
  // succeeds.
  EXPECT_EQ(fit, bina);

  smatrix exact;  // equal to its own image
  // Off the diagonal every block is uniform: (1,2) is all 0, the other three all 1. The zeros on
  // the diagonal would break this if they were counted.
  bifill(exact, 4, 4, {0, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0});
  ASSERT_EQ(blockimage(exact, img, p, 2, false), 0);
  EXPECT_EQ(blockfit(fit, exact, img, false, p, p), 0);
  EXPECT_FLOAT_EQ(fit, 1);

  // One tie, 2 -> 1: block (1,1) off the diagonal holds 0 and 1, so its
  // image value is 0.5 and every other block 0. Pairs (image, data):
  // (0.5, 0), (0.5, 1) and ten (0, 0); cov = var x = 5/144, var y = 11/144,
  // so r^2 = 25 / 55 = 5/11.
  smatrix one;
  bifill(one, 4, 4, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(blockimage(one, img, p, 2, false), 0);
  EXPECT_EQ(img.getvalue(1, 1), 0.5f);
  EXPECT_EQ(blockfit(fit, one, img, false, p, p), 0);
  EXPECT_NEAR(fit, 5.0 / 11.0, 1E-6);
}

TEST(Blockcellstats, CountsSumsSquaresAndExtremesPerBlock) {
  // Rows 1 | 2 3, columns 1 2 | 3; the diagonal (5, 6) left out, one cell missing.
  tsmat x;
  x.allocsize(3, 3);
  const float v[3][3] = {{5, 2, 4}, {1, 6, bina}, {3, 7, 8}};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) x.fput(i, j, v[i - 1][j - 1]);
  std::vector<blockcells> b;
  // Element 0 of each partition vector is padding, so classes are read from index 1. Blocks come
  // back row by row: block (r, c) is b[(r - 1) * kc + c - 1], which makes b[2] block (2,1).
  ASSERT_EQ(blockcellstats(x, b, {0, 1, 2, 2}, {0, 1, 1, 2}, 2, 2, false), 0);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].n, 1);  // (1,2) = 2
  EXPECT_EQ(b[1].n, 1);  // (1,3) = 4
  // (2,1) = 1, (3,1) = 3, (3,2) = 7: sum 11, squares 59, population deviation sqrt(56/9).
  EXPECT_EQ(b[2].n, 3);
  EXPECT_EQ(b[2].sum, 11);
  EXPECT_EQ(b[2].ssq, 59);
  EXPECT_EQ(b[2].min, 1);
  EXPECT_EQ(b[2].max, 7);
  EXPECT_NEAR(b[2].sd(), std::sqrt(56.0 / 9), 1e-12);
  // (2,3) missing and (3,3) on the diagonal: nothing counts.
  EXPECT_EQ(b[3].n, 0);
  ASSERT_EQ(blockcellstats(x, b, {0, 1, 2, 2}, {0, 1, 1, 2}, 2, 2, true), 0);
  // With the diagonal counted, (3,3) = 8 is the one value in block (2,2), as (2,3) stays missing;
  // block (1,1) gains the 5.
  EXPECT_EQ(b[3].n, 1);
  EXPECT_EQ(b[0].max, 5);
  // A class past kc, or a partition shorter than the matrix, computes nothing.
  EXPECT_EQ(blockcellstats(x, b, {0, 1, 2, 2}, {0, 1, 1, 3}, 2, 2, false), 1);
  EXPECT_EQ(blockcellstats(x, b, {0, 1, 2}, {0, 1, 1, 2}, 2, 2, false), 1);
}
