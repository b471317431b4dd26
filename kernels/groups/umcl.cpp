#include "kernels/groups/umcl.h"

#include <algorithm>
#include <cmath>

#include "core/matrices/utsmat.h"

namespace vt {

void tMCL::preparediagonal() {
  if (loopgain <= 0) return;
  for (std::int32_t i = 1; i <= n; ++i) at(i, i) = static_cast<float>(loopgain);
}

void tMCL::makerowstochastic() {
  for (std::int32_t i = 1; i <= n; ++i) {
    double s = 0;
    for (std::int32_t j = 1; j <= n; ++j) s += at(i, j);
    if (s <= 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) at(i, j) = static_cast<float>(at(i, j) / s);
  }
}

void tMCL::expand() {
  const auto nn = static_cast<std::size_t>(n);
  std::vector<double> out(nn * nn, 0);
  // Tiles of the middle index keep a band of rows of the right factor in
  // cache while every row of the left one passes over it.
  constexpr std::size_t tile = 64;
  for (std::size_t k0 = 0; k0 < nn; k0 += tile) {
    const std::size_t k1 = std::min(nn, k0 + tile);
    for (std::size_t i = 0; i < nn; ++i) {
      double* row = &out[i * nn];
      for (std::size_t k = k0; k < k1; ++k) {
        const double x = a[i * nn + k];
        if (x == 0) continue;
        const float* b = &a[k * nn];
        for (std::size_t j = 0; j < nn; ++j) row[j] += x * b[j];
      }
    }
  }
  for (std::size_t c = 0; c < nn * nn; ++c) a[c] = static_cast<float>(out[c]);
}

void tMCL::prune() {
  for (float& x : a)
    if (std::fabs(static_cast<double>(x)) < pruningthreshhold) x = 0;
}

void tMCL::getresidual() {
  residual = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    double top = 0, ssq = 0;
    bool first = true;
    for (std::int32_t j = 1; j <= n; ++j) {
      const double x = at(i, j);
      if (first || x > top) top = x;
      first = false;
      ssq += x * x;
    }
    residual = std::max(residual, top - ssq);
  }
}

void tMCL::inflate() {
  for (float& x : a) x = static_cast<float>(std::pow(static_cast<double>(x), pgamma));
  prune();
  makerowstochastic();
  getresidual();
}

void tMCL::runloop() {
  preparediagonal();
  makerowstochastic();
  it = 0;
  residual = 1;
  while (residual > maxresidual) {
    ++it;
    if (it > maxit) break;
    expand();
    inflate();
  }
}

void tMCL::run(tsmat& m) {
  n = std::min(m.nr, m.nc);
  a.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) at(i, j) = static_cast<float>(m.fget(i, j));
  runloop();
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.fput(i, j, at(i, j));
}

void tMCL::getpart(std::vector<std::int32_t>& part) const {
  part.resize(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (at(i, j) > 0) {
        part[static_cast<std::size_t>(i - 1)] = j;
        break;
      }
}

}  // namespace vt
