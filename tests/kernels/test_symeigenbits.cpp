#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/linalg/udensecore.h"
#include "platform/system/parallel.h"

// The blocked, threaded symmetric eigen-decomposition against the plain
// serial form it replaced, kept here verbatim as the reference: every
// eigenvalue, subdiagonal and eigenvector cell must agree bit for bit, for
// one thread and for many.

using namespace vt;

namespace {

void referencetranspose(floatcells a, std::int32_t rows, std::int32_t cols, std::vector<float>& t, bool back) {
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) {
      float& cell = t[static_cast<std::size_t>(j - 1) * rows + (i - 1)];
      if (back) a(i, j) = cell;
      else cell = a(i, j);
    }
}

void referencetridiagonalize(floatcells a, std::int32_t n, std::vector<extended>& d, std::vector<extended>& e,
                             bool vectors) {
  d.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  e.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  if (n < 1) return;
  for (std::int32_t i = n; i >= 2; --i) {
    const std::int32_t l = i - 1;
    extended h = 0;
    float* ri = a.row(i);
    if (l > 1) {
      extended scale = 0;
      for (std::int32_t k = 1; k <= l; ++k) scale += std::fabs(static_cast<extended>(ri[k - 1]));
      if (scale == 0) {
        e[i] = ri[l - 1];
      } else {
        for (std::int32_t k = 1; k <= l; ++k) {
          ri[k - 1] = static_cast<float>(ri[k - 1] / scale);
          h += static_cast<extended>(ri[k - 1]) * ri[k - 1];
        }
        extended f = ri[l - 1];
        extended g = -transfersign(std::sqrt(h), f);
        e[i] = scale * g;
        h -= f * g;
        ri[l - 1] = static_cast<float>(f - g);
        f = 0;
        for (std::int32_t j = 1; j <= l; ++j) {
          if (vectors) a(j, i) = static_cast<float>(ri[j - 1] / h);
          g = 0;
          const float* rj = a.row(j);
          for (std::int32_t k = 1; k <= j; ++k) g += static_cast<extended>(rj[k - 1]) * ri[k - 1];
          for (std::int32_t k = j + 1; k <= l; ++k) g += static_cast<extended>(a(k, j)) * ri[k - 1];
          e[j] = g / h;
          f += e[j] * ri[j - 1];
        }
        const extended hh = f / (h + h);
        for (std::int32_t j = 1; j <= l; ++j) {
          f = ri[j - 1];
          e[j] = g = e[j] - hh * f;
          float* rj = a.row(j);
          for (std::int32_t k = 1; k <= j; ++k) rj[k - 1] = static_cast<float>(rj[k - 1] - (f * e[k] + g * ri[k - 1]));
        }
      }
    } else {
      e[i] = ri[l - 1];
    }
    d[i] = h;
  }
  d[1] = 0;
  e[1] = 0;
  if (!vectors) {
    for (std::int32_t i = 1; i <= n; ++i) d[i] = a(i, i);
    return;
  }
  std::vector<extended> gs(static_cast<std::size_t>(n) + 1, 0.0L);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t l = i - 1;
    if (d[i] != 0 && l >= 1) {
      // g_j = sum_k A[i][k] A[k][j], then column j less g_j times column i;
      // column i is not among the updated ones, so the sums come first.
      const float* ri = a.row(i);
      std::fill(gs.begin() + 1, gs.begin() + l + 1, 0.0L);
      for (std::int32_t k = 1; k <= l; ++k) {
        const float* rk = a.row(k);
        const extended aik = ri[k - 1];
        for (std::int32_t j = 1; j <= l; ++j) gs[j] += aik * rk[j - 1];
      }
      for (std::int32_t k = 1; k <= l; ++k) {
        float* rk = a.row(k);
        const extended aki = rk[i - 1];
        for (std::int32_t j = 1; j <= l; ++j) rk[j - 1] = static_cast<float>(rk[j - 1] - gs[j] * aki);
      }
    }
    d[i] = a(i, i);
    a(i, i) = 1.0f;
    for (std::int32_t j = 1; j <= l; ++j) a(j, i) = a(i, j) = 0.0f;
  }
}

bool referencetridiagonalql(floatcells a, std::int32_t n, std::vector<extended>& d, std::vector<extended>& e,
                            bool vectors) {
  if (n < 1) return true;
  // The rotations work on pairs of columns: on a transposed copy they are
  // contiguous rows (the same cells, the same arithmetic).
  std::vector<float> cols;
  if (vectors) {
    cols.resize(static_cast<std::size_t>(n) * n);
    referencetranspose(a, n, n, cols, false);
  }
  const floatcells at{cols.data(), static_cast<std::size_t>(n)};
  auto restore = [&] {
    if (vectors) referencetranspose(a, n, n, cols, true);
  };
  for (std::int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
  e[n] = 0;
  for (std::int32_t l = 1; l <= n; ++l) {
    std::int32_t iter = 0;
    std::int32_t m;
    do {
      for (m = l; m <= n - 1; ++m) {
        const extended dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m != l) {
        if (iter == 30) {
          restore();
          return false;
        }
        ++iter;
        extended g = (d[l + 1] - d[l]) / (2 * e[l]);
        extended r = std::sqrt(g * g + 1);
        g = d[m] - d[l] + e[l] / (g + transfersign(r, g));
        extended s = 1, c = 1, p = 0;
        for (std::int32_t i = m - 1; i >= l; --i) {
          extended f = s * e[i];
          const extended b = c * e[i];
          if (std::fabs(f) < std::fabs(g)) {
            s = f / g;
            r = std::sqrt(s * s + 1);
            e[i + 1] = g * r;
            c = 1 / r;
            s *= c;
          } else {
            c = g / f;
            r = std::sqrt(c * c + 1);
            e[i + 1] = f * r;
            s = 1 / r;
            c *= s;
          }
          g = d[i + 1] - p;
          r = (d[i] - g) * s + 2 * c * b;
          p = s * r;
          d[i + 1] = g + p;
          g = c * r - b;
          if (vectors) {
            float* ci = at.row(i);
            float* cn = at.row(i + 1);
            for (std::int32_t k = 0; k < n; ++k) {
              f = cn[k];
              cn[k] = static_cast<float>(s * ci[k] + c * f);
              ci[k] = static_cast<float>(c * ci[k] - s * f);
            }
          }
        }
        d[l] -= p;
        e[l] = g;
        e[m] = 0;
      }
    } while (m != l);
  }
  restore();
  return true;
}

struct eigenbitscase {
  const char* name;
  std::int32_t n;
  bool vectors;
  int shape;  // 0 dense, 1 zero rows and a split block, 2 a missing (NaN) cell
};

// A seeded symmetric block with a spare column (stride n + 1) whose cells
// must stay as they are; the upper triangle differs from the lower one, as
// only the lower is read.
std::vector<float> eigenbitsmatrix(const eigenbitscase& c, unsigned seed) {
  const std::int32_t n = c.n;
  const std::size_t stride = static_cast<std::size_t>(n) + 1;
  std::vector<float> cells(static_cast<std::size_t>(n) * stride);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  for (float& x : cells) x = u(gen);
  auto at = [&](std::int32_t i, std::int32_t j) -> float& { return cells[(i - 1) * stride + (j - 1)]; };
  if (c.shape == 1) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= i; ++j)
        if (i % 3 == 0 || j % 3 == 0 || (i > n / 2) != (j > n / 2)) at(i, j) = 0.0f;
  }
  if (c.shape == 2) at(n - 1, 2) = std::numeric_limits<float>::quiet_NaN();
  return cells;
}

bool samebits(const std::vector<extended>& x, const std::vector<extended>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t k = 0; k < x.size(); ++k)
    if (std::memcmp(&x[k], &y[k], 10) != 0) return false;  // the 80 bits of the value, not the padding
  return true;
}

class EigenBits : public ::testing::TestWithParam<eigenbitscase> {
 protected:
  void TearDown() override { sys::setthreadcount(0); }
};

TEST_P(EigenBits, SameBitsAsTheSerialFormForAnyThreadCount) {
  const eigenbitscase& c = GetParam();
  const std::size_t stride = static_cast<std::size_t>(c.n) + 1;
  // Two matrices where they are cheap, one where they are not.
  for (unsigned seed : {1u, 2u}) {
    if (seed == 2 && c.n > 300) break;
    const std::vector<float> input = eigenbitsmatrix(c, seed);
    std::vector<float> ra = input;
    std::vector<extended> rd, re;
    referencetridiagonalize({ra.data(), stride}, c.n, rd, re, c.vectors);
    const std::vector<extended> rtd = rd, rte = re;
    const bool rok = referencetridiagonalql({ra.data(), stride}, c.n, rd, re, c.vectors);
    EXPECT_EQ(rok, c.shape != 2) << "the reference should fail only on the missing cell";
    for (int threads : {1, 5}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << threads << " threads");
      sys::setthreadcount(threads);
      std::vector<float> a = input;
      std::vector<extended> d, e;
      tridiagonalizecells({a.data(), stride}, c.n, d, e, c.vectors);
      EXPECT_TRUE(samebits(d, rtd) && samebits(e, rte)) << "tridiagonal form";
      EXPECT_EQ(tridiagonalqlcells({a.data(), stride}, c.n, d, e, c.vectors), rok);
      EXPECT_TRUE(samebits(d, rd)) << "eigenvalues";
      EXPECT_TRUE(samebits(e, re)) << "subdiagonal";
      EXPECT_EQ(std::memcmp(a.data(), ra.data(), a.size() * sizeof(float)), 0) << "cells";
    }
  }
}

// The 300s and 560 take the threaded rotations; the reduction's rows go
// wide only from 1024 on, too large for the serial reference here, and run
// the same row loops as below it. The small ones stay on one thread.
INSTANTIATE_TEST_SUITE_P(Cases, EigenBits,
                         ::testing::Values(eigenbitscase{"one", 1, true, 0}, eigenbitscase{"two", 2, true, 0},
                                           eigenbitscase{"seven", 7, true, 0}, eigenbitscase{"sparse40", 40, true, 1},
                                           eigenbitscase{"missing40", 40, true, 2},
                                           eigenbitscase{"values300", 300, false, 0},
                                           eigenbitscase{"sparse300", 300, true, 1},
                                           eigenbitscase{"vectors560", 560, true, 0}),
                         [](const ::testing::TestParamInfo<eigenbitscase>& i) { return std::string(i.param.name); });

}  // namespace
