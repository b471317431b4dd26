/*
 * Checks the distance functions on short vectors worked by hand, then the matrix routines that
 * compare pairs of rows or columns. One helper fills the vectors and another judges each result,
 * asking that a missing one show in both the return value and the output. The matrix test picks
 * measures by integer code and passes a flag for whether diagonal cells count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernels/stats/udistance.h"
#include "tests/kernels/densetest.h"

using namespace vt;

namespace {

constexpr extended disttestna = 1E38L;

void disttestvec(evector& x, std::initializer_list<extended> v) {
  x.allocsize(static_cast<std::int32_t>(v.size()));
  std::int32_t i = 0;
  for (extended e : v) x.at(++i) = e;
}

struct distmeasurecase {
  const char* name;
  distancefunction f;
  extended expected;  // 1E38: missing, the function true
};

// An expected value of 1E37 or more selects the missing branch. There r must equal 1E38 exactly,
// so returning true without writing r fails.
void disttestcheck(const distmeasurecase& c, const evector& x, const evector& y) {
  extended r = 0;
  const bool missing = c.f(x, y, r);
  if (c.expected >= 1E37L) {
    EXPECT_TRUE(missing) << c.name;
    EXPECT_EQ(r, disttestna) << c.name;
  } else {
    EXPECT_FALSE(missing) << c.name;
    EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.expected), 1E-12) << c.name;
  }
}

}  // namespace

// x = (1, 0, 3, NA), y = (1, 4, 0, 2): three valid positions of four.
TEST(Distance, MeasuresOverMissingPositions) {
  evector x, y;
  disttestvec(x, {1, 0, 3, disttestna});
  disttestvec(y, {1, 4, 0, 2});
  // The valid differences are 0, -4 and 3, so the root of 25 and the sum 7 are scaled by 4/3 for
  // the missing position, while hamming stays a plain count.
  const distmeasurecase cases[] = {
      {"euclidean", evectoreuclidean, 5.0L * 4 / 3},
      {"manhattan", evectormanhattan, 7.0L * 4 / 3},
      {"normed ssd", evectornormedssd, 25.0L / (10 * 17)},
      {"matches", evectormatches, 1.0L / 3},
      {"non-matches", evectornonmatches, 2.0L / 3},
      {"positive matches", evectorpositivematches, 1.0L / 3},
      {"positive non-matches", evectorpositivenonmatches, 2.0L / 3},
      {"hamming", evectorhamming, 2},
      {"correlation", evectorcorrelation, -17 / std::sqrt(364.0L)},
  };
  for (const distmeasurecase& c : cases) disttestcheck(c, x, y);
}

TEST(Distance, IdenticalAndZeroRows) {
  evector a, b, z;
  disttestvec(a, {0, 2, 1, 5});
  disttestvec(b, {0, 2, 1, 5});
  disttestvec(z, {0, 0, 0, 0});
  for (std::int32_t code = 1; code <= dissimilaritymeasurecount; ++code) {
    // Starting at -1 exposes a measure that returns false but leaves r unwritten.
    extended r = -1;
    EXPECT_FALSE(dissimilaritymeasure(code)(a, b, r)) << code;
    EXPECT_EQ(r, 0) << code;
  }
  disttestcheck({"zero: normed ssd", evectornormedssd, disttestna}, z, z);
  disttestcheck({"zero: jaccard distance", evectorpositivenonmatches, disttestna}, z, z);
  disttestcheck({"zero: hamming", evectorhamming, 0}, z, z);
  disttestcheck({"zero: euclidean", evectoreuclidean, 0}, z, z);
  evector none;
  disttestvec(none, {disttestna, disttestna});
  disttestcheck({"none: euclidean", evectoreuclidean, disttestna}, none, none);
  disttestcheck({"none: hamming", evectorhamming, 0}, none, none);
  EXPECT_EQ(dissimilaritymeasure(0), nullptr);
  EXPECT_EQ(dissimilaritymeasure(7), nullptr);
  EXPECT_EQ(dissimilaritymeasurename(5), "Proportion of positive non-matches (Jaccard distance)");
}

TEST(Distance, RowsAndColumns) {
  tsmat x, r;
  test::settsmat(x, 4, 4, {0, 1, 2, 3, 1, 0, 4, 7, 5, 6, 0, 8, 9, 1, 2, 0});
  x.rdvn.allocsize(4);
  x.rdvn.setvalue(1, "a");
  // Diagonal not valid: rows 1 and 2 over columns 3 and 4, (2, 3) and (4, 7).
  ASSERT_TRUE(rowdissimilarities(x, r, 1, false));
  // Cells left out for the diagonal bring no rescaling: 4 + 16 = 20 under the root, with no factor
  // 4/2.
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), std::sqrt(20.0f));
  EXPECT_FLOAT_EQ(r.getvalue(1, 1), 0);
  EXPECT_EQ(r.rdvn.sget(1), "a");
  ASSERT_TRUE(rowdissimilarities(x, r, 2, true));
  EXPECT_FLOAT_EQ(r.getvalue(2, 1), 1 + 1 + 2 + 4);
  // Columns 1 and 2 over rows 3 and 4: (5, 9) and (6, 1).
  ASSERT_TRUE(columndissimilarities(x, r, 6, false));
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 2);
  EXPECT_FALSE(rowdissimilarities(x, r, 0, false));

  // Not square: every cell counts whatever the diagonal says.
  tsmat y;
  test::settsmat(y, 2, 3, {1, 2, 3, 1, 5, 3});
  // Skipping (1, 1) and (2, 2) would leave only column 3, where both rows hold 3, and give 0
  // instead of 1.
  ASSERT_TRUE(rowdissimilarities(y, r, 6, false));
  EXPECT_EQ(r.nr, 2);
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 1);
  ASSERT_TRUE(columndissimilarities(y, r, 2, false));
  EXPECT_EQ(r.nr, 3);
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 1 + 4);  // (1, 1) and (2, 5)
}
