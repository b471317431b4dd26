#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernels/stats/usimilarity.h"
#include "platform/system/parallel.h"
#include "tests/kernels/densetest.h"

using namespace vt;

namespace {

constexpr extended simtestna = 1E38L;

tevec simtestvec(std::initializer_list<extended> v) {
  tevec x;
  x.allocsize(static_cast<std::int32_t>(v.size()));
  std::int32_t i = 0;
  for (extended e : v) x.setvalue(++i, e);
  return x;
}

struct simmeasurecase {
  const char* name;
  similarityfunction f;
  extended expected;  // 1E38: missing, the function false
};

void simtestcheck(const simmeasurecase& c, const tevec& x, const tevec& y) {
  extended r = 0;
  const bool ok = c.f(x, y, r);
  if (c.expected >= 1E37L) {
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(r, simtestna) << c.name;
  } else {
    EXPECT_TRUE(ok) << c.name;
    EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.expected), 1E-12) << c.name;
  }
}

}  // namespace

// x = (1, 0, 3, NA, 5), y = (1, 4, 3, 1, NA): positions 1..3 are valid.
// Means 4/3 and 8/3, centred sums of squares 14/3 each, cross-product -2/3.
TEST(Similarity, TenMeasuresAndTheProfileTwoOverMissingPositions) {
  const tevec x = simtestvec({1, 0, 3, simtestna, 5}), y = simtestvec({1, 4, 3, 1, simtestna});
  const simmeasurecase cases[] = {
      {"correlation", simcorrelation, -1.0L / 7},
      {"covariance", simcovariance, -2.0L / 9},
      {"cross-products", simcrossproducts, 10},
      {"matches", simmatches, 2.0L / 3},
      {"jaccard", simjaccard, 2.0L / 3},
      {"avg cross-products", simavgcrossproducts, 10.0L / 3},
      {"hamming", simhamming, 2},
      {"identity", simidentity, 20.0L / 36},
      // a = 2, b = 0, c = 1, d = 0: E = (2 * 3 + 1 * 0) / 3 = 2, kappa 0 / 1.
      {"kappa", simkappa, 0},
      {"valued jaccard", simvaluedjaccard, 0.5L},
      // sqrt(16) scaled by 5 positions / 3 valid.
      {"euclidean", simeuclidean, 20.0L / 3},
      {"overlaps", simoverlaps, 2.0L / 3},
  };
  for (const simmeasurecase& c : cases) simtestcheck(c, x, y);
}

TEST(Similarity, DegenerateProfiles) {
  const tevec flat = simtestvec({2, 2, 2, 2}), flat2 = simtestvec({5, 5, 5, 5});
  const tevec vary = simtestvec({1, 2, 3, 4});
  const tevec none = simtestvec({simtestna, simtestna, simtestna, simtestna});
  const tevec zeros = simtestvec({0, 0, 0, 0}), ones = simtestvec({1, 1, 3, 1});
  simtestcheck({"constant against varying", simcorrelation, 0}, flat, vary);
  simtestcheck({"varying against constant", simcorrelation, 0}, vary, flat);
  simtestcheck({"two constants", simcorrelation, 1}, flat, flat2);
  simtestcheck({"no valid: correlation", simcorrelation, simtestna}, none, vary);
  simtestcheck({"no valid: covariance", simcovariance, simtestna}, none, vary);
  simtestcheck({"no valid: cross-products", simcrossproducts, 0}, none, vary);
  simtestcheck({"no valid: matches", simmatches, simtestna}, none, vary);
  simtestcheck({"no valid: hamming", simhamming, 0}, none, vary);
  simtestcheck({"zero rows: jaccard", simjaccard, simtestna}, zeros, zeros);
  simtestcheck({"zero rows: identity", simidentity, simtestna}, zeros, zeros);
  simtestcheck({"zero rows: valued jaccard", simvaluedjaccard, simtestna}, zeros, zeros);
  simtestcheck({"all positive: kappa", simkappa, simtestna}, ones, flat);
  // The self-comparisons that fill a result's diagonal.
  simtestcheck({"self correlation", simcorrelation, 1}, vary, vary);
  simtestcheck({"self covariance", simcovariance, 1.25L}, vary, vary);
  simtestcheck({"self hamming", simhamming, 4}, vary, vary);
}

TEST(Similarity, NamesCodesAndDimensions) {
  std::string name = "keep";
  similaritymeasurename(0, name);
  EXPECT_EQ(name, "keep");
  similaritymeasurename(9, name);
  EXPECT_EQ(name, "COHENS KAPPA");
  EXPECT_EQ(similaritymeasure(1), &simcorrelation);
  EXPECT_EQ(similaritymeasure(10), &simvaluedjaccard);
  EXPECT_EQ(similaritymeasure(11), nullptr);
  EXPECT_EQ(similaritymeasureitem(8), "Identity Coefficient");
  const std::pair<const char*, std::int32_t> dims[] = {{"Columns", 1}, {"rows", 2}, {"Matrices (levels)", 3},
                                                       {"LEVELS", 3},  {"x", 0},    {"", 0}};
  for (const auto& [text, code] : dims) EXPECT_EQ(parsesimilaritydimension(text), code) << text;
  name = "keep";
  similaritydimensionname(4, name);
  EXPECT_EQ(name, "keep");
  similaritydimensionname(3, name);
  EXPECT_EQ(name, "MATRICES");
}

TEST(Similarity, RowsAndColumnsLeaveOutTheDiagonal) {
  tsmat x, r;
  test::settsmat(x, 4, 4, {0, 1, 2, 3, 1, 0, 4, 7, 5, 6, 0, 8, 9, 1, 2, 0});
  // Diagonal missing: rows 1 and 2 meet over columns 3 and 4 only.
  ASSERT_TRUE(rowsimilarities(x, r, simcrossproducts, false));
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 2 * 4 + 3 * 7);
  EXPECT_FLOAT_EQ(r.getvalue(2, 1), 29);
  // A self-comparison loses only its own position.
  EXPECT_FLOAT_EQ(r.getvalue(1, 1), 1 + 4 + 9);
  ASSERT_TRUE(rowsimilarities(x, r, simcrossproducts, true));
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 0 + 0 + 8 + 21);
  ASSERT_TRUE(columnsimilarities(x, r, simcrossproducts, false));
  // Columns 1 and 2 over rows 3 and 4: (5, 9) . (6, 1).
  EXPECT_FLOAT_EQ(r.getvalue(2, 1), 30 + 9);

  // A non-square input: the caller makes the diagonal valid, and every cell
  // counts; a missing cell shows as a missing result.
  tsmat y;
  test::settsmat(y, 2, 3, {1, 2, 3, 2, 2, 2});
  ASSERT_TRUE(rowsimilarities(y, r, simcorrelation, true));
  EXPECT_EQ(r.nr, 2);
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 0);
  EXPECT_FLOAT_EQ(r.getvalue(2, 2), 1);
  y.setvalue(1, 1, 1E38f);
  y.setvalue(1, 2, 1E38f);
  y.setvalue(1, 3, 1E38f);
  ASSERT_TRUE(rowsimilarities(y, r, simcorrelation, true));
  EXPECT_GE(r.getvalue(1, 2), 1E37f);
}

TEST(Similarity, CronbachAlpha) {
  tsmat s;
  test::settsmat(s, 3, 3, {1, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 1});
  EXPECT_NEAR(static_cast<double>(cronbachalpha(s)), 0.75, 1E-7);
  // Missing cells are left out of the mean: 2 * 0.5 / (0.5 + 1).
  test::settsmat(s, 2, 2, {1, 0.5, 0.5, 1});
  EXPECT_NEAR(static_cast<double>(cronbachalpha(s)), 2.0 / 3, 1E-7);
  test::settsmat(s, 1, 1, {1});
  EXPECT_EQ(cronbachalpha(s), simtestna);
}

namespace {

void profiletestdata(tsmat3& d, std::int32_t n, std::initializer_list<float> cells) {
  d.allocsize(n, n, 1);
  auto it = cells.begin();
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) d.setvalue(1, i, j, *it++);
}

}  // namespace

// X = [1 2 3; 4 5 6; 7 8 9], the pair (2, 1) by cross-products (profile of 2
// first).
TEST(ProfileSimilarity, DiagonalTreatmentsWithAndWithoutTheTranspose) {
  struct row {
    std::int32_t method;
    bool transpose;
    float expected;
  };
  const row rows[] = {
      {1, false, 6 * 3},                       // Ignore: position 3 of the rows
      {1, true, 18 + 8 * 7},                   // and of the columns
      {6, false, 4 * 1 + 5 * 2 + 6 * 3},       // Retain: rows whole
      {2, true, 32 + 56},                      // columns without 1 and 2
      {3, false, 32 + 2 * 1 + 5 * 4 + 8 * 7},  // columns whole, always added
      {3, true, 110},
      // Reciprocal: X(2,1) meets X(1,2), X(2,2) meets X(1,1).
      {7, false, 4 * 2 + 5 * 1 + 6 * 3},
      {4, true, 31 + 56},
      // Columns exchanged too: X(2,2)-X(1,1), X(1,2)-X(2,1), X(3,2)-X(3,1).
      {5, false, 31 + 5 * 1 + 2 * 4 + 8 * 7},
  };
  for (const row& c : rows) {
    tsmat3 d;
    profiletestdata(d, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    tsmat r;
    ASSERT_TRUE(profilesimilaritymatrix(r, d, simcrossproducts, c.transpose, false, c.method)) << c.method;
    EXPECT_FLOAT_EQ(r.getvalue(2, 1), c.expected) << c.method << " " << c.transpose;
    EXPECT_FLOAT_EQ(r.getvalue(1, 2), c.expected) << c.method << " " << c.transpose;
  }
  // The diagonal under Ignore leaves out only the node's own position.
  tsmat3 d;
  profiletestdata(d, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  tsmat r;
  ASSERT_TRUE(profilesimilaritymatrix(r, d, simcrossproducts, false, false, 1));
  EXPECT_FLOAT_EQ(r.getvalue(1, 1), 2 * 2 + 3 * 3);
  // Two rows agreeing everywhere but at their own positions: Ignore sees
  // identical profiles.
  profiletestdata(d, 4, {0, 9, 1, 2, 5, 0, 1, 2, 3, 3, 0, 3, 4, 4, 4, 0});
  ASSERT_TRUE(profilesimilaritymatrix(r, d, simcorrelation, false, false, 1));
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 1);
}

TEST(ProfileSimilarity, UnknownTreatmentComparesZeroVectors) {
  tsmat3 d;
  profiletestdata(d, 2, {0, 1, 1, 0});
  tsmat r;
  ASSERT_TRUE(profilesimilaritymatrix(r, d, simcorrelation, false, false, 9));
  EXPECT_FLOAT_EQ(r.getvalue(1, 2), 1);
  std::string name;
  diagonalmethodname(9, name);
  EXPECT_EQ(name, "Unknown");
  diagonalmethodname(5, name);
  EXPECT_EQ(name, "Reciprocal2 (double count)");
}

TEST(ProfileSimilarity, SpecialisedMeasuresAgreeWithTheGenericPath) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> cell(0, 3);
  tsmat3 d;
  d.allocsize(9, 9, 2);
  for (std::int32_t q = 1; q <= 2; ++q)
    for (std::int32_t i = 1; i <= 9; ++i)
      for (std::int32_t j = 1; j <= 9; ++j) d.setvalue(q, i, j, i == 4 && j == 5 ? 1E38f : float(cell(gen)));
  const similarityfunction generic[] = {
      +[](const tevec& a, const tevec& b, extended& r) { return simcorrelation(a, b, r); },
      +[](const tevec& a, const tevec& b, extended& r) { return simeuclidean(a, b, r); },
      +[](const tevec& a, const tevec& b, extended& r) { return simjaccard(a, b, r); }};
  const similarityfunction special[] = {simcorrelation, simeuclidean, simjaccard};
  // One thread against three: the blocks of rows are independent.
  for (std::int32_t m = 0; m < 3; ++m)
    for (std::int32_t method = 1; method <= 5; ++method) {
      tsmat a, b;
      sys::setthreadcount(1);
      ASSERT_TRUE(profilesimilaritymatrix(a, d, special[m], true, false, method));
      sys::setthreadcount(3);
      ASSERT_TRUE(profilesimilaritymatrix(b, d, generic[m], true, false, method));
      sys::setthreadcount(0);
      for (std::int32_t i = 1; i <= 9; ++i)
        for (std::int32_t j = 1; j <= 9; ++j) ASSERT_EQ(a.getvalue(i, j), b.getvalue(i, j)) << m << method;
    }
}

TEST(ProfileSimilarity, Geodesics) {
  // 1 <-> 2 -> 3; node 3 reaches nobody.
  tsmat3 d;
  profiletestdata(d, 3, {0, 1, 0, 1, 0, 1, 0, 0, 0});
  profilegeodesics(d, 1);
  const float unit[9] = {0, 1, 2, 1, 0, 1, 3, 3, 0};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(d.getvalue(1, i, j), unit[(i - 1) * 3 + j - 1]);
  // Tie lengths: 1 -> 2 of 2, 2 -> 3 of 0.5, 1 -> 3 of 4 (the longer way).
  profiletestdata(d, 3, {0, 2, 4, 0, 0, 0.5f, 0, 0, 0});
  profilegeodesics(d, 1);
  EXPECT_FLOAT_EQ(d.getvalue(1, 1, 3), 2.5f);
  EXPECT_FLOAT_EQ(d.getvalue(1, 2, 1), 3);
  // Through the matrix routine: the profiles of the distance rows.
  profiletestdata(d, 3, {0, 1, 0, 1, 0, 1, 0, 0, 0});
  tsmat r;
  ASSERT_TRUE(profilesimilaritymatrix(r, d, simcrossproducts, false, true, 6));
  EXPECT_FLOAT_EQ(r.getvalue(3, 1), 3 * 0 + 3 * 1 + 0 * 2);
}

TEST(RowAgreement, MatchesAmongRows) {
  tsmat x, r;
  test::settsmat(x, 4, 4, {1, 2, 1, 2, 1, 2, 2, 1, 1, 2, 1, 2, 1E38f, 1E38f, 1E38f, 3});
  ASSERT_TRUE(matchesamongrows(r, x, 2));
  EXPECT_EQ(r.title, "Matches among rows");
  EXPECT_FLOAT_EQ(r.getvalue(2, 1), 0);  // half the answers match
  EXPECT_FLOAT_EQ(r.getvalue(3, 1), 1);  // all match
  EXPECT_FLOAT_EQ(r.getvalue(1, 1), 1);
  EXPECT_FLOAT_EQ(r.getvalue(4, 1), -1);  // one common item, no match: (2 * 0 - 1) / (2 - 1)
  tsmat raw;
  ASSERT_TRUE(matchesamongrows(raw, x, 1E38f));
  EXPECT_FLOAT_EQ(raw.getvalue(2, 1), 0.5f);
  // No common answered item.
  test::settsmat(x, 2, 2, {1, 1E38f, 1E38f, 1});
  tsmat none;
  ASSERT_TRUE(matchesamongrows(none, x, 2));
  EXPECT_GE(none.getvalue(1, 2), 1E37f);
}

TEST(RowAgreement, RowCorrelations) {
  // (1, 2, 3) and (2, 4, 7): SP 5, SSx 2, SSy 114 / 9.
  tsmat x, r;
  test::settsmat(x, 4, 3, {1, 2, 3, 2, 4, 7, 5, 5, 5, 1E38f, 1E38f, 1});
  ASSERT_TRUE(rowcorrelations(r, x, true, 0.5L));
  EXPECT_NEAR(r.getvalue(2, 1), 15 / std::sqrt(228.0), 1E-6);
  EXPECT_GE(r.getvalue(3, 1), 1E37f);  // a constant row
  EXPECT_GE(r.getvalue(4, 1), 1E37f);  // one common item
  EXPECT_FLOAT_EQ(r.getvalue(2, 2), 1);
  ASSERT_TRUE(rowcorrelations(r, x, false, 0.5L));
  EXPECT_NEAR(r.getvalue(2, 1), 5 / (2 * 0.25), 1E-5);
  ASSERT_TRUE(rowcorrelations(r, x, false, 0));
  EXPECT_NEAR(r.getvalue(2, 1), 5.0 / 2, 1E-6);
}
