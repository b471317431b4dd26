#include "kernels/linalg/upowereigen.h"

#include <cmath>
#include <vector>

#include "core/general/ugeneral.h"

namespace vt {

namespace {

constexpr extended powereigentolerance = 0.0003L;
constexpr extended powereigennorm = 1e-7L;

}  // namespace

void iterativesvd(const smatrix& x, svector& u, svector& v, std::int32_t maxiter, std::int32_t& iterations,
                  float& sigma) {
  const std::int32_t r = x.nr, c = x.nc;
  u.allocsize(std::max(r, 1));
  v.allocsize(std::max(c, 1));
  u.n = r;
  v.n = c;
  for (std::int32_t i = 1; i <= r; ++i) u.at(i) = 1;
  for (std::int32_t j = 1; j <= c; ++j) v.at(j) = 1;
  iterations = 0;
  sigma = 0;
  std::vector<extended> t;
  bool changed = false;
  do {
    changed = false;
    // Right step.
    t.assign(static_cast<std::size_t>(c), 0);
    for (std::int32_t i = 1; i <= r; ++i) {
      const float* row = x.row(i);
      const extended ui = u.at(i);
      for (std::int32_t j = 0; j < c; ++j) t[j] += row[j] * ui;
    }
    extended s = 0;
    for (extended tj : t) s += tj * tj;
    s = std::sqrt(s);
    if (s <= powereigennorm) {
      for (std::int32_t j = 1; j <= c; ++j) v.at(j) = static_cast<float>(t[j - 1]);
      sigma = 0;
    } else {
      for (std::int32_t j = 1; j <= c; ++j) {
        const float old = v.at(j);
        v.at(j) = static_cast<float>(static_cast<float>(t[j - 1]) / s);
        if (std::fabs(static_cast<extended>(v.at(j)) - old) > powereigentolerance) changed = true;
      }
    }
    // Left step.
    t.assign(static_cast<std::size_t>(r), 0);
    for (std::int32_t i = 1; i <= r; ++i) {
      const float* row = x.row(i);
      extended acc = 0;
      for (std::int32_t j = 0; j < c; ++j) acc += row[j] * static_cast<extended>(v.at(j + 1));
      t[i - 1] = acc;
    }
    s = 0;
    for (extended ti : t) s += ti * ti;
    s = std::sqrt(s);
    if (s <= powereigennorm) {
      for (std::int32_t i = 1; i <= r; ++i) u.at(i) = static_cast<float>(t[i - 1]);
      sigma = 0;
    } else {
      for (std::int32_t i = 1; i <= r; ++i) {
        const float old = u.at(i);
        u.at(i) = static_cast<float>(static_cast<float>(t[i - 1]) / s);
        if (std::fabs(static_cast<extended>(u.at(i)) - old) > powereigentolerance) changed = true;
      }
      sigma = static_cast<float>(s);
    }
    ++iterations;
  } while (changed && iterations < maxiter);
}

smallint powereigenvector(const smatrix& x, evector& vec, extended& lambda, std::int32_t maxiter,
                          std::int32_t& iterations) {
  const std::int32_t n = x.nr;
  if (x.nc != n || n < 1) return 1;
  if (static_cast<std::int32_t>(vec.cell.size()) < n && vec.allocsize(n) != 0) return 1;
  std::vector<extended> cur(static_cast<std::size_t>(n), 1), t(static_cast<std::size_t>(n));
  iterations = 0;
  lambda = 0;
  bool changed = false;
  do {
    changed = false;
    extended s = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const float* row = x.row(i + 1);
      extended acc = 0;
      for (std::int32_t j = 0; j < n; ++j) acc += row[j] * cur[j];
      t[i] = acc;
      s += acc * acc;
    }
    lambda = std::sqrt(s);
    if (lambda <= powereigennorm) {
      lambda = 0;
      cur = t;
    } else {
      for (std::int32_t i = 0; i < n; ++i) {
        const extended nx = t[i] / lambda;
        if (std::fabs(nx - cur[i]) > powereigentolerance) changed = true;
        cur[i] = nx;
      }
    }
    ++iterations;
  } while (changed && iterations < maxiter);
  vec.n = std::max(vec.n, n);
  for (std::int32_t i = 1; i <= n; ++i) vec.at(i) = cur[i - 1];
  return lambda == 0 || iterations >= maxiter ? 1 : 0;
}

}  // namespace vt
