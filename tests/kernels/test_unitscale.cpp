// Results that must not depend on the unit of the data: every Pearson
// routine at 1e-8, 1 and 1e8 (and 2000 added where the origin does not
// matter), and the flat data they refuse whatever the unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/udistance.h"
#include "kernels/stats/ustats.h"
#include "kernels/stats/utcorr.h"
#include "tests/kernels/densetest.h"

namespace vt {
namespace {

// numpy.corrcoef of these six pairs: 0.6753518373968392.
const std::vector<double> xs{1, 2, 3, 4, 6, 5}, ys{2, 1, 4, 3, 7, 2};
constexpr double pearson = 0.6753518373968392;

struct scaled {
  double scale, shift;
};
const scaled scales[] = {{1e-8, 0}, {1, 0}, {1e8, 0}, {1, 2000}, {1e8, 2000}};

// r of the pairs (x s + t, y s + t) by each routine; flat x when flat.
std::vector<double> correlations(const scaled& u, bool flat) {
  std::vector<double> x, y;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    // Single precision, as the datasets hold them.
    x.push_back(static_cast<float>((flat ? 3 : xs[k]) * u.scale + u.shift));
    y.push_back(static_cast<float>(ys[k] * u.scale + u.shift));
  }
  std::vector<double> r;
  bestimator b;
  b.clear();
  for (std::size_t k = 0; k < x.size(); ++k) b.addcase(x[k], y[k]);
  b.calc();
  r.push_back(static_cast<double>(b.corr));
  b.clear();
  for (std::size_t k = 0; k < x.size(); ++k) b.addrcase(x[k], y[k]);
  b.rcalc();
  r.push_back(static_cast<double>(b.corr));
  tcorr t;
  t.clear();
  for (std::size_t k = 0; k < x.size(); ++k) t.addcase(x[k], y[k]);
  tcorrrec rec;
  t.calc(rec);
  r.push_back(rec.corr);
  evector ex, ey;
  ex.allocsize(static_cast<std::int32_t>(x.size()));
  ey.allocsize(static_cast<std::int32_t>(y.size()));
  for (std::size_t k = 0; k < x.size(); ++k) {
    ex[static_cast<std::int32_t>(k) + 1] = x[k];
    ey[static_cast<std::int32_t>(k) + 1] = y[k];
  }
  extended e = 0;
  evectorcorrelation(ex, ey, e);
  r.push_back(static_cast<double>(e));
  // The newer QAP correlation over the six off-diagonal cells of 3 x 3.
  tsmat a, c;
  test::settsmat(a, 3, 3, {0, x[0], x[1], x[2], 0, x[3], x[4], x[5], 0});
  test::settsmat(c, 3, 3, {0, y[0], y[1], y[2], 0, y[3], y[4], y[5], 0});
  qapcells q;
  q.prepare(a, c, 3, false, false);
  const std::int32_t identity[] = {0, 1, 2, 3};
  q.correlation(identity, rec);
  r.push_back(rec.corr);
  return r;
}

TEST(Unitscale, EveryPearsonRoutineGivesTheSameRAtEveryScale) {
  for (const scaled& u : scales) {
    const std::vector<double> r = correlations(u, false);
    // Single cells at 2000 + 1e8 x keep about 7 digits.
    for (std::size_t k = 0; k < r.size(); ++k)
      EXPECT_NEAR(r[k], pearson, 1e-6) << "routine " << k << " scale " << u.scale << " shift " << u.shift;
  }
}

TEST(Unitscale, FlatDataHasNoCorrelationAtEveryScale) {
  for (const scaled& u : scales) {
    const std::vector<double> r = correlations(u, true);
    // The distance routine calls a flat profile uncorrelated (0); the
    // others leave r undefined.
    for (std::size_t k = 0; k < r.size(); ++k)
      if (k == 3) EXPECT_EQ(r[k], 0) << "scale " << u.scale << " shift " << u.shift;
      else EXPECT_GE(r[k], 1E37) << "routine " << k << " scale " << u.scale << " shift " << u.shift;
  }
}

TEST(Unitscale, NospreadIsRelativeToTheMean) {
  EXPECT_TRUE(nospread(0, 0));
  EXPECT_TRUE(nospread(0, 5e-9L));
  EXPECT_FALSE(nospread(1e-16L, 0));
  EXPECT_FALSE(nospread(1e-17L, 1e-8L));  // a 30% spread in small units
  EXPECT_FALSE(nospread(1e15L, 1e8L));
  // Far below a float's step at 1e8 over 10 cases: rounding, not spread.
  EXPECT_TRUE(nospread(1e-8L, 1e8L, 10));
}

}  // namespace
}  // namespace vt
