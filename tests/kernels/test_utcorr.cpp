#include <gtest/gtest.h>

#include <cmath>

#include "kernels/stats/utcorr.h"

using namespace vt;

TEST(Tcorr, PearsonOnHandWorkedPairs) {
  tcorr c;
  c.addcase(1, 2);
  c.addcase(2, 4);
  c.addcase(3, 7);
  c.addcasena(5, 1E37);  // skipped
  tcorrrec r;
  c.calc(r);
  EXPECT_EQ(r.n, 3);
  EXPECT_NEAR(r.cov, 5.0 / 3, 1E-15);
  EXPECT_NEAR(r.vx, 2.0 / 3, 1E-15);
  EXPECT_NEAR(r.vy, 38.0 / 9, 1E-15);
  EXPECT_NEAR(r.corr, (5.0 / 3) / std::sqrt(2.0 / 3 * 38.0 / 9), 1E-15);
  EXPECT_EQ(r.corr, c.d.corr);

  tcorrrec raw;
  tcorr d;
  d.addcase(1, 1);
  d.astcorrrec(raw);
  EXPECT_EQ(raw.n, 1);
  EXPECT_EQ(raw.corr, 0);  // not finished
}

TEST(Tcorr, WeightsAndFrequencies) {
  // Weights 2, 1, 3 equal the pairs repeated that often.
  tcorr w, f;
  const double x[3] = {1, 4, 2}, y[3] = {3, 5, 1};
  const int wt[3] = {2, 1, 3};
  // A first case of weight 0 adds nothing and divides by nothing.
  w.wtdaddcase(9, 9, 0);
  for (int k = 0; k < 3; ++k) {
    w.wtdaddcase(x[k], y[k], wt[k]);
    f.freqaddcase(x[k], y[k], wt[k]);
  }
  f.freqaddcase(7, 7, 0);
  f.freqaddcase(7, 7, -2);
  tcorrrec rw, rf;
  w.calc(rw);
  f.calc(rf);
  EXPECT_EQ(rw.n, 6);
  EXPECT_EQ(rf.n, 6);
  EXPECT_TRUE(std::isfinite(rw.mx));
  EXPECT_NEAR(rw.mx, rf.mx, 1E-14);
  EXPECT_NEAR(rw.cov, rf.cov, 1E-14);
  EXPECT_NEAR(rw.corr, rf.corr, 1E-14);
}

TEST(Tcorr, UndefinedCorrelations) {
  tcorr c;
  tcorrrec r;
  c.calc(r);
  EXPECT_EQ(r.corr, 1E38);
  c.clear();
  for (double y : {1.0, 2.0, 3.0}) c.addcase(4, y);
  c.calc(r);
  EXPECT_EQ(r.corr, 1E38);
  EXPECT_NEAR(r.vy, 2.0 / 3, 1E-15);
}
