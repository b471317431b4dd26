#include <gtest/gtest.h>

#include <cmath>

#include "core/general/ucommon.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/progress.h"
#include "tests/kernels/densetest.h"
#include "tests/support/pacedstop.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

void setpoint(evector& x, std::initializer_list<long double> v) {
  x.allocsize(static_cast<std::int32_t>(v.size()));
  std::int32_t i = 1;
  for (long double a : v) x[i++] = a;
}

// Euclidean distances between the rows of p (n x k).
void distancesof(smatrix& d, const std::vector<std::vector<double>>& p) {
  const std::int32_t n = static_cast<std::int32_t>(p.size());
  d.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      double s = 0;
      for (std::size_t k = 0; k < p[0].size(); ++k) s += (p[i - 1][k] - p[j - 1][k]) * (p[i - 1][k] - p[j - 1][k]);
      d.setvalue(i, j, static_cast<float>(std::sqrt(s)));
    }
}

// Its set-up answers Stop at each row of its three passes over the cells
// (count, square, centre) and on either side of the decomposition, which
// cannot be stopped: 3n + 2 checks for n points. A stop at any of them ends
// the call; before the decomposition the values are not touched.
TEST(Classicalmds, StopsInTheSetUpAndAroundTheDecomposition) {
  const std::vector<std::vector<double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  smatrix d;
  distancesof(d, square);
  evector eig;
  std::int32_t dims = 0;
  {
    vt::test::pacedstop counting(1 << 30);
    sys::progressscope wait("Calculating ...", 0);
    classicalmds(d, eig, dims);
    EXPECT_EQ(counting.checks, 3 * 4 + 2);
  }
  EXPECT_EQ(dims, 2);
  for (int k : {1, 5, 12, 13, 14}) {
    SCOPED_TRACE(k);
    distancesof(d, square);
    ASSERT_EQ(eig.allocsize(4), 0);
    for (int c = 1; c <= 4; ++c) eig[c] = -1;
    vt::test::pacedstop stop(k);
    sys::progressscope wait("Calculating ...", 0);
    EXPECT_THROW(classicalmds(d, eig, dims), sys::stoprequested);
    EXPECT_EQ(stop.checks, k);
    if (k <= 13) EXPECT_EQ(static_cast<double>(eig[1]), -1);  // not decomposed
    else EXPECT_NEAR(static_cast<double>(eig[1]), 1, 1e-4);   // 4 x 0.5^2, the centred square
  }
}

}  // namespace

TEST(Simplex, BothFormsFindAQuadraticMinimum) {
  auto f = [](const evector& x) { return (x.fget(1) - 1) * (x.fget(1) - 1) + (x.fget(2) + 2) * (x.fget(2) + 2) + 1; };
  evector x;
  setpoint(x, {0, 0});
  std::int32_t evals = 0;
  simplexminimizefn(f, x, 5000, evals, 1e-12L, 0.5L);
  EXPECT_NEAR(static_cast<double>(x[1]), 1, 1e-3);
  EXPECT_NEAR(static_cast<double>(x[2]), -2, 1e-3);
  EXPECT_GT(evals, 0);
  int seen = 0;
  evector y;
  setpoint(y, {3, 3});
  simplexminimize(
      &seen,
      [](void* c, const evector& p) {
        ++*static_cast<int*>(c);
        return (p.fget(1) - 1) * (p.fget(1) - 1) + (p.fget(2) + 2) * (p.fget(2) + 2) + 1;
      },
      y, evals, 5000, 1e-12L, 0.5L);
  EXPECT_NEAR(static_cast<double>(y[1]), 1, 1e-3);
  EXPECT_EQ(seen, evals + 3);  // the start simplex is not counted
}

TEST(Simplex, StopsAndTheLowestVertex) {
  // Limit 0: no trial; the start point, rounded to single, is the lowest vertex.
  evector x;
  setpoint(x, {0.1L});
  std::int32_t evals = -1;
  simplexminimizefn([](const evector& p) { return (p.fget(1) - 0.1L) * (p.fget(1) - 0.1L) + 1; }, x, 0, evals, 1e-9L,
                    1);
  EXPECT_EQ(evals, 0);
  EXPECT_EQ(x[1], static_cast<long double>(0.1f));
  // When the start is not the lowest vertex, the lowest comes back.
  setpoint(x, {0});
  simplexminimizefn([](const evector& p) { return (p.fget(1) - 5) * (p.fget(1) - 5) + 1; }, x, 0, evals, 1e-9L, 1);
  EXPECT_EQ(x[1], 1);
  // Values near 0 at both ends stop at once.
  setpoint(x, {2, 2});
  simplexminimizefn([](const evector&) { return 0.0L; }, x, 100, evals, 1e-9L, 1);
  EXPECT_EQ(evals, 0);
  // A stop request ends the context form at its first check.
  sys::testprogress stop(1);
  setpoint(x, {0});
  simplexminimize(
      nullptr, [](void*, const evector& p) { return (p.fget(1) - 5) * (p.fget(1) - 5); }, x, evals, 100, 1e-9L, 1);
  EXPECT_EQ(evals, 0);
  EXPECT_EQ(stop.checks, 1);
}

TEST(Additiveconstant, HandExampleFewPointsAndStop) {
  smatrix d;
  test::setcells(d, 3, 3, {0, 1, 3, 1, 0, 1, 3, 1, 0});
  extended c = 0;
  EXPECT_FALSE(additiveconstant(d, c, 3));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d.getvalue(1, 1), 1);
  EXPECT_EQ(d.getvalue(1, 3), 4);
  EXPECT_EQ(d.getvalue(2, 3), 2);

  test::setcells(d, 2, 2, {0, 5, 5, 0});
  EXPECT_FALSE(additiveconstant(d, c, 2));
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d.getvalue(1, 2), 5);

  test::setcells(d, 3, 3, {0, 1, 3, 1, 0, 1, 3, 1, 0});
  sys::testprogress stop(4);
  EXPECT_TRUE(additiveconstant(d, c, 3));
  EXPECT_EQ(d.getvalue(1, 3), 3);
  EXPECT_EQ(d.getvalue(1, 1), 0);
}

TEST(Shortestpathdistances, FloydWarshall) {
  smatrix d;
  test::setcells(d, 3, 3, {0, 1, 9, 1, 0, 2, 9, 2, 0});
  shortestpathdistances(d, 3);
  EXPECT_EQ(d.getvalue(1, 3), 3);
  EXPECT_EQ(d.getvalue(3, 1), 3);
}

// Distances in small or large units: the same dimensions and coordinates
// in those units (a fixed cut on the eigenvalues dropped all at 1e-8). The
// triangle 3-4-5: numpy's eigh of the doubly centred matrix gives
// 12.964148 and 3.702519 at scale 1, summing to the 50 / 3 of its centred
// squared coordinates.
TEST(Classicalmds, TheUnitOfTheDistancesDoesNotMatter) {
  for (const double s : {1e-8, 1.0, 1e8}) {
    smatrix d;
    distancesof(d, {{0, 0}, {4 * s, 0}, {0, 3 * s}});
    evector eig;
    std::int32_t dims = 0;
    ASSERT_TRUE(classicalmds(d, eig, dims)) << s;
    EXPECT_EQ(dims, 2) << s;
    EXPECT_NEAR(static_cast<double>(eig[1]) / (s * s), 12.964148, 1e-4) << s;
    EXPECT_NEAR(static_cast<double>(eig[2]) / (s * s), 3.702519, 1e-4) << s;
    const double want[3][3] = {{0, 4, 3}, {4, 0, 5}, {3, 5, 0}};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double dx = d.getvalue(i, 1) - d.getvalue(j, 1), dy = d.getvalue(i, 2) - d.getvalue(j, 2);
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy) / s, want[i - 1][j - 1], 1e-4) << s;
      }
  }
}

TEST(Classicalmds, PointsOnALineComeBackUpToSign) {
  const std::vector<double> xs{0, 1, 3, 6, 10};
  std::vector<std::vector<double>> p;
  for (double x : xs) p.push_back({x});
  smatrix d;
  distancesof(d, p);
  evector eig;
  std::int32_t dims = 0;
  EXPECT_TRUE(classicalmds(d, eig, dims));
  EXPECT_EQ(dims, 1);
  // Eigenvalue: the sum of squared centred coordinates.
  double mean = 4, ss = 0;
  for (double x : xs) ss += (x - mean) * (x - mean);
  EXPECT_NEAR(static_cast<double>(eig[1]), ss, 1e-3);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      EXPECT_NEAR(std::fabs(d.getvalue(i, 1) - d.getvalue(j, 1)), std::fabs(xs[i - 1] - xs[j - 1]), 1e-4);

  // Every cell missing: an error, the matrix as it was.
  smatrix m;
  m.allocsize(3, 3);
  m.nafill();
  EXPECT_FALSE(classicalmds(m, eig, dims));
  EXPECT_EQ(dims, 0);
  EXPECT_GE(m.getvalue(2, 3), 1E37f);

  // One missing pair in a square of side 1: it takes the mean squared
  // distance of the 14 valid cells, 12 / 14; the row and column sums hold
  // the valid cells only. By hand: B13 = -0.5 (6/7 - 0.5 - 0.5 + 0.75) and
  // B11 = -0.5 (0 - 0.5 - 0.5 + 0.75) = 0.125. B comes back as the sum of
  // the columns' outer products, weighted by the eigenvalues not scaled in.
  smatrix s;
  distancesof(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  s.setvalue(1, 3, 1E38f);
  s.setvalue(3, 1, 1E38f);
  EXPECT_TRUE(classicalmds(s, eig, dims));
  auto b = [&](int i, int j) {
    long double sum = 0;
    for (int k = 1; k <= 4; ++k) {
      const long double w = k <= dims && eig[k] > 1e-7L ? 1 : eig[k];
      sum += w * s.getvalue(i, k) * s.getvalue(j, k);
    }
    return static_cast<double>(sum);
  };
  EXPECT_NEAR(b(1, 3), -0.5 * (6.0 / 7 - 0.25), 1e-6);
  EXPECT_NEAR(b(1, 1), 0.125, 1e-6);
}

TEST(Metricmds, StressOfAnExactConfigurationAndItsRefinement) {
  const std::vector<std::vector<double>> p{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 2}};
  smatrix d, x;
  distancesof(d, p);
  x.allocsize(5, 2);
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 2; ++k) x.setvalue(i, k, static_cast<float>(p[i - 1][k - 1]));
  EXPECT_NEAR(static_cast<double>(stress(d, x, 2, 5)), 0, 1e-7);
  smatrix z;
  z.allocsize(5, 2);
  EXPECT_EQ(stress(d, z, 2, 5), 1);

  // A perturbed start is brought close to the distances.
  const double shift[5][2] = {{0.3, -0.2}, {-0.2, 0.1}, {0.25, 0.3}, {-0.3, 0.2}, {0.1, -0.3}};
  for (int i = 1; i <= 5; ++i)
    for (int k = 1; k <= 2; ++k) x.setvalue(i, k, static_cast<float>(p[i - 1][k - 1] + shift[i - 1][k - 1]));
  const extended before = stress(d, x, 2, 5);
  extended after = 0;
  smallint passes = 0, dims = 2;
  EXPECT_EQ(metricmds(d, x, after, passes, dims), 0);
  EXPECT_LT(after, before / 10);
  EXPECT_GE(passes, 1);
  EXPECT_LE(passes, 100);

  // Stopped at its first check: status 1, and a stop inside a point's simplex ends it too.
  for (int k : {1, 2}) {
    sys::testprogress stop(k);
    EXPECT_EQ(metricmds(d, x, after, passes, dims), 1) << k;
    EXPECT_EQ(passes, 1);
  }
}

TEST(Coordinates, LoadPadRescaleAndLayout) {
  test::tempfolder tmp;
  smatrix m;
  test::setcells(m, 3, 2, {1, 2, 3, 4, 5, 6});
  const std::string name = tmp.file("Coords");
  ASSERT_EQ(m.save(name), 0);
  smatrix x;
  EXPECT_EQ(loadcoordmatrix(x, name), 0);
  EXPECT_EQ(x.nr, 3);
  EXPECT_EQ(x.nc, 2);
  EXPECT_EQ(x.getvalue(3, 2), 6);
  EXPECT_EQ(loadcoordmatrix(x, name + " row 1 3"), 0);
  EXPECT_EQ(x.nr, 2);
  EXPECT_EQ(x.nc, 2);
  EXPECT_EQ(x.getvalue(1, 1), 1);  // row 1 as column 1
  EXPECT_EQ(x.getvalue(2, 1), 2);
  EXPECT_EQ(x.getvalue(1, 2), 5);  // row 3 as column 2
  EXPECT_EQ(loadcoordmatrix(x, name + " col 2"), 0);
  EXPECT_EQ(x.nc, 1);
  EXPECT_EQ(x.getvalue(2, 1), 4);

  EXPECT_EQ(loadscaledcoordinates(x, name, 3), 0);
  EXPECT_EQ(x.nc, 3);
  EXPECT_EQ(x.getvalue(1, 1), 0);
  EXPECT_EQ(x.getvalue(2, 1), 0.5f);
  EXPECT_EQ(x.getvalue(3, 2), 1);
  EXPECT_EQ(x.getvalue(2, 3), 0.5f);  // the padded constant column: (0 + 1) / 2

  // A ring of 101 nodes keeps the random start, rescaled to 0..1.
  smatrix ring;
  ring.allocsize(101, 101);
  for (int i = 1; i <= 101; ++i) {
    ring.setvalue(i, i % 101 + 1, 1);
    ring.setvalue(i % 101 + 1, i, 1);
  }
  ring.rdvn.sput(7, "seven");
  smatrix xy;
  graphlayoutcoordinates(ring, xy, 2);
  ASSERT_EQ(xy.nr, 101);
  EXPECT_EQ(xy.nc, 2);
  EXPECT_EQ(xy.rdvn.sget(7), "seven");
  for (int k = 1; k <= 2; ++k) {
    float lo = 1, hi = 0;
    for (int i = 1; i <= 101; ++i) {
      lo = std::min(lo, xy.getvalue(i, k));
      hi = std::max(hi, xy.getvalue(i, k));
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
  }
  // A path of 4 nodes is scaled: its ends lie farthest apart.
  smatrix path;
  test::setcells(path, 4, 4, {0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0});
  graphlayoutcoordinates(path, xy, 2);
  auto dist = [&](int i, int j) {
    return std::hypot(xy.getvalue(i, 1) - xy.getvalue(j, 1), xy.getvalue(i, 2) - xy.getvalue(j, 2));
  };
  EXPECT_GT(dist(1, 4), dist(1, 2));
  EXPECT_GT(dist(1, 4), dist(2, 3));
}
