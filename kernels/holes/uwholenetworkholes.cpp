#include "kernels/holes/uwholenetworkholes.h"

#include <cmath>

#include "core/general/ucommon.h"

namespace vt {

namespace {
// Row i of m for writing (the matrix keeps its writable rows to itself).
inline float* wholeholesrow(tsmat& m, std::int32_t i) {
  return m.cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.allocnc);
}
}  // namespace

namespace {

inline double wholecell(const tsmat& z, std::int32_t i, std::int32_t j) {
  const double x = z.row(i)[j - 1];
  return x >= 1E37 ? 0 : x;
}

}  // namespace

void wholenetworkholes::prepare(std::int32_t nodes) {
  n = nodes;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  degree.assign(w, 0);
  effsize.assign(w, 0);
  efficiency.assign(w, 0);
  constraint.assign(w, 0);
  hierarchy.assign(w, static_cast<double>(missingvalue));
  indirects.assign(w, 0);
  nonzero_.assign(w, {});
  built_ = false;
}

bool wholenetworkholes::build(const tsmat& z) {
  prepare(z.calcn());
  if (!p.allocsize(n, n) || !m.allocsize(n, n)) return false;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  std::vector<double> s(w, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = 0, top = 0;
    std::int32_t d = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      s[static_cast<std::size_t>(j)] = 0;
      if (j == i) continue;
      const double x = wholecell(z, i, j) + wholecell(z, j, i);
      s[static_cast<std::size_t>(j)] = x;
      sum += x;
      if (x > top) top = x;
      if (x > 0) ++d;
    }
    degree[static_cast<std::size_t>(i)] = d;
    float* pi = wholeholesrow(p, i);
    float* mi = wholeholesrow(m, i);
    for (std::int32_t j = 1; j <= n; ++j) {
      const double x = s[static_cast<std::size_t>(j)];
      if (j == i || x == 0) continue;
      if (sum > 0) pi[j - 1] = static_cast<float>(x / sum);
      if (top > 0) mi[j - 1] = static_cast<float>(x / top);
      if (pi[j - 1] != 0) nonzero_[static_cast<std::size_t>(i)].push_back(j);
    }
  }
  built_ = true;
  return true;
}

bool wholenetworkholes::redundancy(tsmat& r) {
  if (!r.allocsize(n, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* pi = wholeholesrow(p, i);
    const auto& ks = nonzero_[static_cast<std::size_t>(i)];
    double e = 0;
    for (const std::int32_t j : ks) {
      if (pi[j - 1] <= 0) continue;
      const float* mj = wholeholesrow(m, j);
      double sum = 0;
      for (const std::int32_t k : ks)
        if (k != j) sum += static_cast<double>(pi[k - 1]) * mj[k - 1];
      wholeholesrow(r, i)[j - 1] = static_cast<float>(sum);
      e += 1 - sum;
    }
    const std::int32_t d = degree[static_cast<std::size_t>(i)];
    effsize[static_cast<std::size_t>(i)] = e;
    efficiency[static_cast<std::size_t>(i)] = d > 0 ? e / d : 0;
  }
  return true;
}

bool wholenetworkholes::constrain(tsmat& c) {
  if (!c.allocsize(n, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* pi = wholeholesrow(p, i);
    const auto& ks = nonzero_[static_cast<std::size_t>(i)];
    double total = 0, ind = 0;
    for (const std::int32_t j : ks) {
      if (pi[j - 1] <= 0) continue;
      double sum = 0;
      for (const std::int32_t k : ks)
        if (k != j) sum += static_cast<double>(pi[k - 1]) * wholeholesrow(p, k)[j - 1];
      ind += sum;
      const double x = pi[j - 1] + sum;
      wholeholesrow(c, i)[j - 1] = static_cast<float>(x * x);
      total += x * x;
    }
    const std::size_t at = static_cast<std::size_t>(i);
    const std::int32_t d = degree[at];
    indirects[at] = ind;
    constraint[at] = total;
    hierarchy[at] = static_cast<double>(missingvalue);
    if (total > 0 && d > 1) {
      double h = 0;
      for (const std::int32_t j : ks) {
        if (pi[j - 1] <= 0) continue;
        const double rr = static_cast<double>(wholeholesrow(c, i)[j - 1]) * d / total;
        if (rr > 0.0003) h += rr * std::log(rr);
      }
      hierarchy[at] = h / (d * std::log(static_cast<double>(d)));
    }
    if (d == 1) hierarchy[at] = 1;
  }
  return true;
}

}  // namespace vt
