#include "kernels/groups/umcl.h"

#include <algorithm>
#include <cmath>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsparsemat.h"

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

// ---- sparse -------------------------------------------------------------------

void tMCLsparse::preparediagonal() {
  if (loopgain <= 0) return;
  for (std::int32_t i = 1; i <= n; ++i) {
    auto& row = rows[static_cast<std::size_t>(i - 1)];
    auto at = std::find_if(row.begin(), row.end(), [i](const entry& e) { return e.col == i; });
    if (at != row.end()) at->val = static_cast<float>(loopgain);
    else row.push_back({i, static_cast<float>(loopgain)});
  }
}

void tMCLsparse::makerowstochastic() {
  for (auto& row : rows) {
    double s = 0;
    for (const entry& e : row) s += e.val;
    if (s <= 0) continue;
    for (entry& e : row) e.val = static_cast<float>(e.val / s);
  }
}

void tMCLsparse::expand() {
  // One row of the square at a time into a dense accumulator; the columns
  // touched are collected and written back ascending.
  const auto nn = static_cast<std::size_t>(n);
  std::vector<double> acc(nn + 1, 0);
  std::vector<char> seen(nn + 1, 0);
  std::vector<std::int32_t> touched;
  std::vector<std::vector<entry>> out(nn);
  for (std::size_t i = 0; i < nn; ++i) {
    touched.clear();
    for (const entry& ik : rows[i]) {
      for (const entry& kj : rows[static_cast<std::size_t>(ik.col - 1)]) {
        const auto j = static_cast<std::size_t>(kj.col);
        if (!seen[j]) {
          seen[j] = 1;
          touched.push_back(kj.col);
        }
        acc[j] += static_cast<double>(ik.val) * kj.val;
      }
    }
    std::sort(touched.begin(), touched.end());
    auto& row = out[i];
    for (const std::int32_t j : touched) {
      const auto ju = static_cast<std::size_t>(j);
      if (std::fabs(acc[ju]) > 1e-6) row.push_back({j, static_cast<float>(acc[ju])});
      acc[ju] = 0;
      seen[ju] = 0;
    }
  }
  rows.swap(out);
}

void tMCLsparse::prune() {
  for (auto& row : rows)
    row.erase(std::remove_if(row.begin(), row.end(),
                             [&](const entry& e) { return std::fabs(static_cast<double>(e.val)) < pruningthreshhold; }),
              row.end());
}

void tMCLsparse::getresidual() {
  residual = 0;
  for (const auto& row : rows) {
    double top = 0, ssq = 0;
    bool first = true;
    for (const entry& e : row) {
      const double x = e.val;
      if (first || x > top) top = x;
      first = false;
      ssq += x * x;
    }
    residual = std::max(residual, top - ssq);
  }
}

void tMCLsparse::inflate() {
  for (auto& row : rows)
    for (entry& e : row) e.val = static_cast<float>(std::pow(static_cast<double>(e.val), pgamma));
  prune();
  makerowstochastic();
  getresidual();
}

void tMCLsparse::runloop() {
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

void tMCLsparse::run(tsparsemat& m) {
  n = std::max(std::min(m.nr, m.nc), 0);
  rows.assign(static_cast<std::size_t>(n), {});
  for (std::int32_t i = 1; i <= n; ++i)
    for (const telement& e : m.rowcells(i))
      if (e.col >= 1 && e.col <= n) rows[static_cast<std::size_t>(i - 1)].push_back({e.col, e.val});
  runloop();
  m.clear(false);
  for (std::int32_t i = 1; i <= n; ++i)
    for (const entry& e : rows[static_cast<std::size_t>(i - 1)]) m.newcell(i, e.col, e.val);
}

void tMCLsparse::getpart(std::vector<std::int32_t>& part, std::vector<std::int32_t>& crowded) const {
  part.assign(static_cast<std::size_t>(n), 0);
  crowded.clear();
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto& row = rows[static_cast<std::size_t>(i - 1)];
    if (!row.empty()) part[static_cast<std::size_t>(i - 1)] = row.front().col;
    if (row.size() >= 2) crowded.push_back(static_cast<std::int32_t>(row.size()));
  }
}

}  // namespace vt
