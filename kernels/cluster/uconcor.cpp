#include "kernels/cluster/uconcor.h"

#include <algorithm>
#include <cmath>

#include "core/matrices/utsmat.h"
#include "platform/system/parallel.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

constexpr std::int64_t concorblockrows = 16;

}  // namespace

void concorrowcorrelations(const std::vector<float>& w, std::int32_t m, std::vector<float>& c, const concorrule& r) {
  const auto M = static_cast<std::size_t>(std::max(m, 0));
  c.assign(M * M, 0.0f);
  if (M == 0) return;
  // Centred rows scaled to unit length; a constant row stays all zero.
  std::vector<double> z(M * M, 0.0);
  std::vector<char> constant(M, 0);
  for (std::size_t k = 0; k < M; ++k) {
    const float* row = &w[k * M];
    double mean = 0;
    for (std::size_t j = 0; j < M; ++j) mean += row[j];
    mean /= static_cast<double>(M);
    double ss = 0;
    for (std::size_t j = 0; j < M; ++j) {
      const double d = row[j] - mean;
      z[k * M + j] = d;
      ss += d * d;
    }
    if (nospread(ss, mean, static_cast<extended>(M))) {
      constant[k] = 1;
      std::fill(z.begin() + static_cast<std::ptrdiff_t>(k * M), z.begin() + static_cast<std::ptrdiff_t>((k + 1) * M),
                0.0);
    } else {
      const double s = 1 / std::sqrt(ss);
      for (std::size_t j = 0; j < M; ++j) z[k * M + j] *= s;
    }
  }
  sys::blockrunner runner(sys::blockcount(m, concorblockrows));
  runner.run(
      [&](std::int64_t b, int, int) {
        const std::size_t lo = static_cast<std::size_t>(b * concorblockrows);
        const std::size_t hi = std::min(M, lo + static_cast<std::size_t>(concorblockrows));
        for (std::size_t k = lo; k < hi; ++k) {
          const double* zk = &z[k * M];
          for (std::size_t l = 0; l <= k; ++l) {
            float v;
            if (constant[k] || constant[l]) {
              v = constant[k] && constant[l] ? r.bothconstant : 0.0f;
            } else {
              const double* zl = &z[l * M];
              double s = 0;
              for (std::size_t j = 0; j < M; ++j) s += zk[j] * zl[j];
              v = static_cast<float>(s);
            }
            c[k * M + l] = v;
          }
        }
      },
      [](std::int64_t, int) {});
  for (std::size_t k = 0; k < M; ++k)
    for (std::size_t l = 0; l < k; ++l) c[l * M + k] = c[k * M + l];
  for (std::size_t k = 0; k < M; ++k) c[k * M + k] = 1.0f;
}

void concorsplitrows(std::vector<float>& w, std::int32_t m, const concorrule& r, std::vector<std::int8_t>& group,
                     std::int32_t& passes) {
  const auto M = static_cast<std::size_t>(std::max(m, 0));
  group.assign(M, 2);
  passes = 0;
  if (M == 0) return;
  std::int32_t cap = r.maxiterations;
  if (r.atleastonepass && cap < 1) cap = 1;
  // Without a pass the correlations stay 0: every row but the first goes to 2.
  std::vector<float> c(M * M, 0.0f);
  while (passes < cap) {
    ++passes;
    concorrowcorrelations(w, m, c, r);
    bool converged = true;
    for (std::size_t k = 1; k < M && converged; ++k)
      for (std::size_t l = 0; l < k; ++l)
        if (std::fabs(static_cast<double>(c[k * M + l])) < r.threshold) {
          converged = false;
          break;
        }
    w.swap(c);
    if (converged) break;
  }
  group[0] = 1;
  if (passes == 0) return;
  for (std::size_t i = 1; i < M; ++i) group[i] = w[i] > 0 ? 1 : 2;
}

void concorsplitblock(const tsmat& corr, const std::vector<std::int32_t>& members, const concorrule& r,
                      std::vector<std::int32_t>& g1, std::vector<std::int32_t>& g2) {
  const std::size_t m = members.size();
  std::vector<float> w(m * m);
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b) w[a * m + b] = corr.getvalue(members[a], members[b]);
  std::vector<std::int8_t> group;
  std::int32_t passes = 0;
  concorsplitrows(w, static_cast<std::int32_t>(m), r, group, passes);
  g1.clear();
  g2.clear();
  for (std::size_t a = 0; a < m; ++a) (group[a] == 1 ? g1 : g2).push_back(members[a]);
}

}  // namespace vt
