// Eigenvector centrality of valued matrices: symmetrizing, the principal
// vector of graphs whose eigenvectors are known in closed form, and the
// centralization index.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "kernels/centrality/eigenvector.h"
#include "tests/kernels/densetest.h"

namespace vt::test {
namespace {

TEST(EigenvectorMatrix, SymmetrizeByLargerCountsEveryMissingCell) {
  smatrix a;
  setcells(a, 3, 3, {0, 2, 1E38, 1, 0, 0, 3, 1E38, 0});
  bool stopped = false;
  const symmetrizedlevel found = symmetrizebylarger(a, nullptr, stopped);
  // (2,1) takes the larger 2; the missing (1,3) is 0, so its mirror's 3
  // stands in both; the missing (3,2) and (1,3) are counted.
  EXPECT_EQ(found.missing, 2);
  EXPECT_FALSE(found.symmetric);
  EXPECT_FALSE(stopped);
  const double want[3][3] = {{0, 2, 3}, {2, 0, 0}, {3, 0, 0}};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_EQ(a.fget(i, j), want[i - 1][j - 1]) << i << "," << j;

  setcells(a, 2, 2, {0, 1, 1, 0});
  EXPECT_TRUE(symmetrizebylarger(a, nullptr, stopped).symmetric);
  // A missing cell on or above the diagonal only is counted too, so the
  // command warns of it.
  setcells(a, 2, 2, {1E38, 1E38, 0, 0});
  EXPECT_EQ(symmetrizebylarger(a, nullptr, stopped).missing, 2);
  for (std::int32_t i = 1; i <= 2; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) EXPECT_EQ(a.fget(i, j), 0) << i << "," << j;
}

// The star K(1,3): centre 1/sqrt 2, leaves 1/sqrt 6, the most central
// graph there is (index 100%); the triangle: all 1/sqrt 3, index 0.
TEST(EigenvectorMatrix, StarAndTriangleScoresAndCentralization) {
  struct graph {
    std::int32_t method;
    std::int32_t n;
    std::initializer_list<double> cells;
    double centre, other, index;
  };
  const double s2 = std::sqrt(0.5), s3 = 1 / std::sqrt(3.0), s6 = 1 / std::sqrt(6.0);
  const graph cases[] = {
      {0, 4, {0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, s2, s6, 100},
      {0, 3, {0, 1, 1, 1, 0, 1, 1, 1, 0}, s3, s3, 0},
      {1, 3, {0, 1, 1, 1, 0, 1, 1, 1, 0}, s3, s3, 0},
  };
  for (const graph& g : cases) {
    smatrix a, result;
    setcells(a, g.n, g.n, g.cells);
    result.allocsize(g.n, 2);
    evector v, d;
    v.allocsize(g.n);
    ASSERT_EQ(principaleigenvector(a, g.method, 250, v, d), 0) << g.method << " " << g.n;
    eigenvectorscores(v, g.n, true, result);
    EXPECT_NEAR(result.fget(1, 1), g.centre, 1e-5);
    EXPECT_NEAR(result.fget(1, 2), 100 * g.centre / s2, 1e-3);
    for (std::int32_t i = 2; i <= g.n; ++i) EXPECT_NEAR(result.fget(i, 1), g.other, 1e-5);
    if (g.method == 0) {
      EXPECT_NEAR(static_cast<double>(d.fget(1)), g.n == 4 ? std::sqrt(3.0) : 2, 1e-9);
    }
    EXPECT_NEAR(static_cast<double>(eigenvectorcentralization(result, g.n)), g.index, 1e-3);
  }
}

// Disconnected networks: the nodes outside the leading component are 0 and
// must not outvote the negative ones, whatever sign the method returns.
// The star of 4 and five separate ties: centre 1/sqrt 2, leaves 1/sqrt 6,
// the index 100 (3 (r2 - r6) + 10 r2) / ((r2 - 1/sqrt 26) 13) = 119.94%;
// a triangle and ten isolates: 1/sqrt 3 on either method, 95.65%.
TEST(EigenvectorMatrix, DisconnectedNetworksScorePositive) {
  struct graph {
    std::int32_t method, n;
    std::vector<std::pair<int, int>> edges;
    std::vector<double> scores;
    double index;
  };
  const double r2 = std::sqrt(0.5), r3 = 1 / std::sqrt(3.0), r6 = 1 / std::sqrt(6.0);
  std::vector<double> star(14, 0.0), triangle(13, 0.0);
  star[0] = r2;
  star[1] = star[2] = star[3] = r6;
  triangle[0] = triangle[1] = triangle[2] = r3;
  const std::vector<std::pair<int, int>> startie = {{1, 2}, {1, 3},  {1, 4},   {5, 6},
                                                    {7, 8}, {9, 10}, {11, 12}, {13, 14}},
                                         tri = {{1, 2}, {2, 3}, {1, 3}};
  const graph cases[] = {
      {0, 14, startie, star, 119.94263}, {0, 13, tri, triangle, 95.65444}, {1, 13, tri, triangle, 95.65444}};
  for (const graph& g : cases) {
    smatrix a, result;
    a.allocsize(g.n, g.n);
    a.zerofill();
    for (const auto& [i, j] : g.edges) {
      a.fput(i, j, 1);
      a.fput(j, i, 1);
    }
    result.allocsize(g.n, 2);
    evector v, d;
    v.allocsize(g.n);
    ASSERT_EQ(principaleigenvector(a, g.method, 250, v, d), 0) << g.method << " " << g.n;
    for (const bool negated : {false, true}) {
      // The vector as returned and turned round: the scores are the same.
      evector w;
      w.allocsize(g.n);
      for (std::int32_t i = 1; i <= g.n; ++i) w.at(i) = negated ? -v.at(i) : v.at(i);
      eigenvectorscores(w, g.n, true, result);
      for (std::int32_t i = 1; i <= g.n; ++i)
        EXPECT_NEAR(result.fget(i, 1), g.scores[static_cast<std::size_t>(i - 1)], 1e-5)
            << g.method << " " << g.n << " " << i;
      EXPECT_NEAR(static_cast<double>(eigenvectorcentralization(result, g.n)), g.index, 1e-3) << g.method << " " << g.n;
    }
  }
}

TEST(EigenvectorMatrix, SignsAndTheUndefinedIndexOfTwoNodes) {
  smatrix result;
  result.allocsize(3, 2);
  evector v;
  v.allocsize(3);
  v.at(1) = -0.5L;
  v.at(2) = -0.5L;
  v.at(3) = 0.1L;
  eigenvectorscores(v, 3, false, result);
  EXPECT_NEAR(result.fget(1, 1), -0.5, 1e-7);
  eigenvectorscores(v, 3, true, result);  // two of three negative: flipped
  EXPECT_NEAR(result.fget(1, 1), 0.5, 1e-7);
  EXPECT_NEAR(result.fget(3, 1), -0.1, 1e-7);
  // Negative where it is not zero: turned with the box on, kept with it off.
  v.allocsize(5);
  for (std::int32_t i = 1; i <= 5; ++i) v.at(i) = i <= 2 ? -std::sqrt(0.5L) : 0;
  result.allocsize(5, 2);
  eigenvectorscores(v, 5, false, result);
  EXPECT_NEAR(result.fget(1, 1), -std::sqrt(0.5), 1e-7);
  eigenvectorscores(v, 5, true, result);
  EXPECT_NEAR(result.fget(2, 1), std::sqrt(0.5), 1e-7);

  result.allocsize(2, 2);
  result.fput(1, 1, std::sqrt(0.5L));
  result.fput(2, 1, std::sqrt(0.5L));
  EXPECT_GE(eigenvectorcentralization(result, 2), missingthreshold);
}

}  // namespace
}  // namespace vt::test
