#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kernels/linalg/udensecore.h"
#include "kernels/linalg/ulapack.h"
#include "platform/system/progress.h"

// The LAPACK wrappers on hand-worked matrices, and the cell kernels on them
// against the Golub-Reinsch and QL routines they replaced in the commands.

using namespace vt;

namespace {

// rows x cols cells uniform in -1..1, column-major; rank-deficient when the
// last column is the sum of the first two.
std::vector<double> seeded(std::int32_t rows, std::int32_t cols, unsigned seed, bool deficient = false,
                           bool symmetric = false) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> a(static_cast<std::size_t>(rows) * cols);
  for (double& x : a) x = static_cast<double>(static_cast<float>(u(gen)));
  auto at = [&](std::int32_t i, std::int32_t j) -> double& { return a[static_cast<std::size_t>(j) * rows + i]; };
  if (deficient && cols >= 3)
    for (std::int32_t i = 0; i < rows; ++i) at(i, cols - 1) = at(i, 0) + at(i, 1);
  if (symmetric)
    for (std::int32_t i = 0; i < rows; ++i)
      for (std::int32_t j = 0; j < i; ++j) at(j, i) = at(i, j);
  return a;
}

// The same cells as a row-major float block.
std::vector<float> rowmajor(const std::vector<double>& a, std::int32_t rows, std::int32_t cols) {
  std::vector<float> f(static_cast<std::size_t>(rows) * cols);
  for (std::int32_t i = 0; i < rows; ++i)
    for (std::int32_t j = 0; j < cols; ++j)
      f[static_cast<std::size_t>(i) * cols + j] = static_cast<float>(a[static_cast<std::size_t>(j) * rows + i]);
  return f;
}

struct shape {
  const char* name;
  std::int32_t m, n;
  unsigned seed;
  bool deficient;
};

// A monitor paced by the clock that counts the calls announced to it.
class blockingcounter : public sys::progressmonitor {
 public:
  blockingcounter() : previous_(&sys::progress()) {
    setpace(100);
    sys::setprogress(this);
  }
  ~blockingcounter() override { sys::setprogress(previous_ == this ? nullptr : previous_); }
  int announced = 0;

 protected:
  void onblocking() override { ++announced; }

 private:
  sys::progressmonitor* previous_;
};

// A decomposition of a thousand rows runs for a second or so and cannot be
// stopped: it is announced to the monitor before it begins (so the waiting
// window is up and drawn), from the computation's own thread only; a small
// one is not.
TEST(Lapack, LongDecompositionsAreAnnouncedFirst) {
  blockingcounter counter;
  sys::progressscope wait("Calculating ...", 0);
  std::vector<double> a = seeded(3, 3, 1, false, true), w;
  ASSERT_TRUE(lapack::symeigen(a, 3, w, true));
  EXPECT_EQ(counter.announced, 0);
  a = seeded(1000, 1000, 2, false, true);
  ASSERT_TRUE(lapack::symeigenleading(a, 1000, 1, w));
  EXPECT_EQ(counter.announced, 1);
  std::thread other([] {
    std::vector<double> b = seeded(1000, 1000, 3, false, true), v;
    EXPECT_TRUE(lapack::symeigenleading(b, 1000, 1, v));
  });
  other.join();
  EXPECT_EQ(counter.announced, 1);
}

}  // namespace

TEST(Lapackwrappers, SvdReconstructsAndMatchesGolubReinsch) {
  for (const shape& c : {shape{"square", 6, 6, 1u, false}, shape{"tall", 12, 5, 2u, false},
                         shape{"rank-deficient", 9, 4, 3u, true}, shape{"one by one", 1, 1, 4u, false}}) {
    SCOPED_TRACE(c.name);
    const std::vector<double> a = seeded(c.m, c.n, c.seed, c.deficient);
    std::vector<double> x = a, u, s, vt;
    ASSERT_TRUE(lapack::svd(x, c.m, c.n, u, s, vt));
    double fit = 0;
    for (std::int32_t i = 0; i < c.m; ++i)
      for (std::int32_t j = 0; j < c.n; ++j) {
        double r = 0;
        for (std::int32_t k = 0; k < c.n; ++k)
          r += u[static_cast<std::size_t>(k) * c.m + i] * s[k] * vt[static_cast<std::size_t>(j) * c.n + k];
        fit = std::max(fit, std::fabs(r - a[static_cast<std::size_t>(j) * c.m + i]));
      }
    EXPECT_LT(fit, 1e-13);
    EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend()));
    if (c.deficient) {
      EXPECT_LT(s.back(), 1e-14 * s.front());
    }

    // The float-cell kernels: the same singular values as Golub-Reinsch,
    // which keeps its work in single cells (so agreement to 1e-6 of the
    // largest), and U diag(w) V^T reproduces the cells.
    std::vector<float> ga = rowmajor(a, c.m, c.n), la = ga, gv(static_cast<std::size_t>(c.n) * c.n), lv = gv;
    std::vector<double> gw, lw;
    ASSERT_EQ(golubreinsch<double>({ga.data(), static_cast<std::size_t>(c.n)}, c.m, c.n,
                                   {gv.data(), static_cast<std::size_t>(c.n)}, gw, nullptr),
              0);
    ASSERT_EQ(lapacksvdcells<double>({la.data(), static_cast<std::size_t>(c.n)}, c.m, c.n,
                                     {lv.data(), static_cast<std::size_t>(c.n)}, lw, nullptr),
              0);
    std::vector<double> gs(gw.begin() + 1, gw.begin() + 1 + c.n);
    std::sort(gs.rbegin(), gs.rend());
    for (std::int32_t j = 0; j < c.n; ++j) EXPECT_NEAR(lw[j + 1], gs[j], 1e-6 * gs[0]) << j;
  }
}

TEST(Lapackwrappers, SymmetricEigenMatchesHandValuesAndTheQlRoutine) {
  // [[2, 1], [1, 2]]: 1 with (1, -1) / sqrt 2, 3 with (1, 1) / sqrt 2.
  std::vector<double> two = {2, 1, 1, 2}, w;
  ASSERT_TRUE(lapack::symeigen(two, 2, w, true));
  EXPECT_NEAR(w[0], 1, 1e-15);
  EXPECT_NEAR(w[1], 3, 1e-15);
  EXPECT_NEAR(std::fabs(two[2] + two[3]), std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(two[0] + two[1], 0, 1e-15);

  for (std::int32_t n : {1, 7, 30}) {
    SCOPED_TRACE(n);
    const std::vector<double> a = seeded(n, n, 10u + n, false, true);
    std::vector<float> old = rowmajor(a, n, n), now = old;
    std::vector<extended> od, oe, nd;
    const floatcells oc{old.data(), static_cast<std::size_t>(n)}, nc{now.data(), static_cast<std::size_t>(n)};
    tridiagonalizecells(oc, n, od, oe, true);
    ASSERT_TRUE(tridiagonalqlcells(oc, n, od, oe, true));
    ASSERT_TRUE(symeigencells(nc, n, nd, true));
    std::vector<extended> sorted(od.begin() + 1, od.end());
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::int32_t j = 1; j <= n; ++j) {
      EXPECT_NEAR(static_cast<double>(nd[j]), static_cast<double>(sorted[j - 1]), 1e-5) << j;
      // A x = d x for every column, to single-cell precision.
      double worst = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        double ax = 0;
        for (std::int32_t k = 1; k <= n; ++k) ax += a[static_cast<std::size_t>(k - 1) * n + (i - 1)] * nc(k, j);
        worst = std::max(worst, std::fabs(ax - static_cast<double>(nd[j]) * nc(i, j)));
      }
      EXPECT_LT(worst, 1e-5) << j;
    }
  }
}

TEST(Lapackwrappers, LuSolvesAndRefusesSingularOrNonFiniteCells) {
  // A nonsymmetric 3 x 3 with x = (1, 2, 3): b = A x worked by hand.
  // A = [[0, 2, 1], [1, 1, 0], [3, 0, 1]] (column-major below), the first
  // pivot a row swap.
  const std::vector<double> a = {0, 1, 3, 2, 1, 0, 1, 0, 1};
  std::vector<double> lu = a, b = {7, 3, 6};
  std::vector<int> ipiv;
  ASSERT_EQ(lapack::lufactor(lu, 3, ipiv), 0);
  EXPECT_EQ(ipiv[0], 3);
  lapack::lusolve(lu, 3, ipiv, b, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], i + 1, 1e-14);

  std::vector<double> singular = {1, 2, 2, 4};
  EXPECT_GT(lapack::lufactor(singular, 2, ipiv), 0);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::vector<double> m = {1, 0, 0, bad};
    EXPECT_EQ(lapack::lufactor(m, 2, ipiv), -1);
    m = {1, 0, 0, bad};
    std::vector<double> w, u, s, vt;
    EXPECT_FALSE(lapack::symeigen(m, 2, w, true));
    m = {1, 0, 0, bad};
    EXPECT_FALSE(lapack::svd(m, 2, 2, u, s, vt));
  }
  // Sizes LAPACK would refuse are refused before it sees them.
  std::vector<double> w, u, s, vt, wide = {1, 2};
  EXPECT_FALSE(lapack::svd(wide, 1, 2, u, s, vt));
  EXPECT_FALSE(lapack::symeigen(wide, 0, w, false));
  EXPECT_EQ(lapack::lufactor(wide, 0, ipiv), -1);
}

TEST(Lapackwrappers, ProductOfTransposes) {
  // [[1, 2, 3], [4, 5, 6]] (2 x 3) times its transpose: [[14, 32], [32, 77]].
  const std::vector<double> a = {1, 4, 2, 5, 3, 6};
  std::vector<double> c(4, 1);
  lapack::gemm(false, true, 2, 2, 3, 1.0, a.data(), 2, a.data(), 2, 0.0, c.data(), 2);
  EXPECT_EQ(c, (std::vector<double>{14, 32, 32, 77}));
}

TEST(Lapackwrappers, ARefusedAllocationSaysHowMuchItNeeded) {
  try {
    lapack::cells(std::int64_t{1} << 31, std::int64_t{1} << 31);
    FAIL() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to allocate memory"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(" MB"), std::string::npos) << e.what();
  }
}

// Eight threads at once, each through products and a decomposition over and
// over, give the one-thread results bit for bit: the library's calls share
// no unguarded state and each computes on its calling thread alone. The
// serial build failed this within a few hundred products.
TEST(Lapackwrappers, CallsFromSeveralThreadsAtOnceGiveTheOneThreadResults) {
  const std::int32_t n = 100, w = 16;
  const std::vector<double> a = seeded(n, n, 7), b = seeded(n, w, 8), s = seeded(40, 40, 9, false, true);
  struct results {
    std::vector<double> product, triangular, values;
  };
  auto compute = [&] {
    results r;
    r.product.assign(static_cast<std::size_t>(n) * w, 0);
    lapack::gemm(false, false, n, w, n, 1.0, a.data(), n, b.data(), n, 0.0, r.product.data(), n);
    r.triangular = b;
    lapack::trmmlower(n, w, 1.0, a.data(), n, r.triangular.data(), n);
    std::vector<double> e = s;
    EXPECT_TRUE(lapack::symeigen(e, 40, r.values, true));
    r.values.insert(r.values.end(), e.begin(), e.end());
    return r;
  };
  const results alone = compute();
  std::vector<int> differing(8, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < differing.size(); ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < 300; ++k) {
        const results r = compute();
        differing[t] += r.product != alone.product || r.triangular != alone.triangular || r.values != alone.values;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(differing, std::vector<int>(8, 0));
}
