/*
 * Pins the random generator and the univariate statistics to values worked out by hand. The
 * generator's state is the global seed, so each random test sets it first and depends on the order
 * of its draws. The statistics tests add cases to an accumulator, then have calc turn the running
 * sums into results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/uglobalrandom.h"
#include "foundation/utunivariate.h"

using namespace vt;

TEST(GlobalRandom, SeedSequenceFromZero) {
  globalseed = 0;
  double r = vt::random();
  EXPECT_EQ(globalseed, 1u);
  // A draw is the already advanced seed divided by 2^32, so seed 0 yields 1 / 2^32, not 0.
  EXPECT_DOUBLE_EQ(r, 1.0 / 4294967296.0);
  vt::random();
  EXPECT_EQ(globalseed, 134775814u);
  vt::random();
  EXPECT_EQ(globalseed, 3698175007u);
  vt::random();
  EXPECT_EQ(globalseed, 870078620u);
}

TEST(GlobalRandom, RandomBelowIsUpperHalfOfProduct) {
  globalseed = 0;
  EXPECT_EQ(randombelow(1), 0u);
  EXPECT_EQ(globalseed, 1u);  // still advances
  // next seed 134775814: floor(134775814 * 1000 / 2^32) = 31
  EXPECT_EQ(randombelow(1000), 31u);
  // 3698175007 * 7 / 2^32 = 6.027...
  EXPECT_EQ(randombelow(7), 6u);
}

TEST(GlobalRandom, SameSeedSameDraws) {
  globalseed = 12345;
  double a[5];
  for (double& x : a) x = vt::random();
  globalseed = 12345;
  for (double x : a) EXPECT_EQ(vt::random(), x);
}

TEST(Univariate, OneTwoThree) {
  tunivariate u;
  for (int x : {1, 2, 3}) u.addcase(x);
  u.calc();
  EXPECT_DOUBLE_EQ((double)u.mean, 2.0);
  // Squared deviations sum to 1 + 0 + 1 = 2; variance divides that by n = 3, estvar by n - 1 = 2.
  EXPECT_DOUBLE_EQ((double)u.mcssq, 2.0);
  EXPECT_NEAR((double)u.variance, 2.0 / 3.0, 1e-15);
  EXPECT_DOUBLE_EQ((double)u.estvar, 1.0);
  EXPECT_DOUBLE_EQ((double)u.nrm, std::sqrt(14.0));
  EXPECT_FALSE(u.binary);
  EXPECT_TRUE(u.whole);
  EXPECT_EQ(u.numnegs, 0);
  EXPECT_EQ(u.min, 1);
  EXPECT_EQ(u.max, 3);
}

TEST(Univariate, SingleValueAndEmpty) {
  tunivariate u;
  u.addcase(5);
  u.calc();
  EXPECT_EQ(u.variance, 0);
  EXPECT_EQ(u.stddev, 0);
  EXPECT_EQ(u.estvar, 0);

  tunivariate e;
  e.calc();
  EXPECT_EQ(e.n, 0);
  // With no cases, every statistic holds the missing value 1E38, not 0.
  for (long double v : {e.mean, e.variance, e.stddev, e.nrm, e.tot, e.ssq, e.mcssq, e.max, e.min, e.estsd, e.estvar})
    EXPECT_EQ(v, 1E38L);
}

TEST(Univariate, MissingAndWeights) {
  tunivariate u;
  u.addcase(1E37L);
  // A negative weight makes the case count as missing, just as the value 1E37 does.
  u.addcasewt(4, -1);
  EXPECT_EQ(u.nmiss, 2);
  EXPECT_EQ(u.n, 0);

  tunivariate w;
  w.addcasewt(1, 2);
  w.addcasewt(3, 0);
  w.calc();
  EXPECT_EQ(w.mean, 1);
  EXPECT_EQ(w.sumwt, 2);

  // A first case of weight 0 must not divide by a zero sum of weights.
  tunivariate z;
  z.addcasewt(7, 0);
  z.addcasewt(2, 1);
  z.addcasewt(4, 1);
  z.calc();
  EXPECT_EQ(z.mean, 3);
  EXPECT_EQ(z.variance, 1);
  EXPECT_FALSE(std::isnan((double)z.mcssq));
}

TEST(Univariate, WeightedMatchesExpandedCases) {
  // Weight 3 on x is the same as x added three times, for mean and variance.
  tunivariate w, e;
  w.addcasewt(2, 3);
  w.addcasewt(5, 1);
  // Both sides give a mean of (3 * 2 + 5) / 4 = 2.75.
  for (int x : {2, 2, 2, 5}) e.addcase(x);
  w.calc();
  e.calc();
  EXPECT_NEAR((double)w.mean, (double)e.mean, 1e-15);
  EXPECT_NEAR((double)w.variance, (double)e.variance, 1e-15);
}

TEST(Univariate, AsStatsRecRunsCalcOnce) {
  tunivariate u;
  u.addcase(-1);
  u.addcase(0.5);
  tstatsrec r;
  // No calc call comes first: the conversion itself must bring the results up to date.
  u.asTstatsRec(r);
  EXPECT_EQ(r.numnegs, 1);
  EXPECT_FALSE(r.whole);
  EXPECT_FALSE(r.binary);
  EXPECT_EQ(r.mean, -0.25L);
  EXPECT_FALSE(u.needsreset);
}
