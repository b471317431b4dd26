#include "kernels/holes/uwholenetworkholes.h"

#include <algorithm>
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
  ties_.assign(w, {});
  built_ = false;
}

float wholenetworkholes::ahead(const std::vector<tie>& row, std::size_t& at, std::int32_t k, float tie::*f) {
  while (at < row.size() && row[at].k < k) ++at;
  return at < row.size() && row[at].k == k ? row[at].*f : 0.0f;
}

bool wholenetworkholes::build(const tsmat& z) {
  prepare(z.calcn());
  if (densepm && (!p.allocsize(n, n) || !m.allocsize(n, n))) return false;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  // The cells of each column, gathered in one pass over the rows (ascending).
  struct cellat {
    std::int32_t at;
    float x;
  };
  std::vector<std::vector<cellat>> column(w);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* zi = z.row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && zi[j - 1] != 0 && !(static_cast<double>(zi[j - 1]) >= 1E37))
        column[static_cast<std::size_t>(j)].push_back({i, zi[j - 1]});
  }
  std::vector<std::pair<std::int32_t, double>> s;  // s(i, j) != 0 (or NaN), j ascending
  for (std::int32_t i = 1; i <= n; ++i) {
    s.clear();
    const auto& col = column[static_cast<std::size_t>(i)];
    std::size_t c = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      double x = wholecell(z, i, j);
      while (c < col.size() && col[c].at < j) ++c;
      if (c < col.size() && col[c].at == j) x += static_cast<double>(col[c].x);
      if (x != 0) s.emplace_back(j, x);  // NaN included
    }
    double sum = 0, top = 0;
    std::int32_t d = 0;
    for (const auto& [j, x] : s) {
      sum += x;
      if (x > top) top = x;
      if (x > 0) ++d;
    }
    degree[static_cast<std::size_t>(i)] = d;
    auto& row = ties_[static_cast<std::size_t>(i)];
    row.reserve(s.size());
    for (const auto& [j, x] : s)
      row.push_back({j, sum > 0 ? static_cast<float>(x / sum) : 0.0f, top > 0 ? static_cast<float>(x / top) : 0.0f, 0});
    if (densepm) {
      float* pi = wholeholesrow(p, i);
      float* mi = wholeholesrow(m, i);
      for (const tie& t : row) {
        pi[t.k - 1] = t.p;
        mi[t.k - 1] = t.m;
      }
    }
  }
  // P(k, i) into row i: rows k ascending meet row i's entries in order.
  std::vector<std::size_t> cursor(w, 0);
  for (std::int32_t k = 1; k <= n; ++k)
    for (const tie& t : ties_[static_cast<std::size_t>(k)]) {
      auto& back = ties_[static_cast<std::size_t>(t.k)];
      std::size_t& at = cursor[static_cast<std::size_t>(t.k)];
      while (at < back.size() && back[at].k < k) ++at;
      if (at < back.size() && back[at].k == k) back[at].pback = t.p;
    }
  built_ = true;
  return true;
}

void wholenetworkholes::redundancyrow(std::int32_t i, float* ri) {
  std::fill_n(ri, n, 0.0f);
  const auto& ks = ties_[static_cast<std::size_t>(i)];
  double e = 0;
  for (const tie& tj : ks) {
    if (tj.p <= 0) continue;
    const auto& rowj = ties_[static_cast<std::size_t>(tj.k)];
    std::size_t at = 0;
    double sum = 0;
    for (const tie& tk : ks)
      if (tk.p != 0 && tk.k != tj.k) sum += static_cast<double>(tk.p) * ahead(rowj, at, tk.k, &tie::m);
    ri[tj.k - 1] = static_cast<float>(sum);
    e += 1 - sum;
  }
  const std::int32_t d = degree[static_cast<std::size_t>(i)];
  effsize[static_cast<std::size_t>(i)] = e;
  efficiency[static_cast<std::size_t>(i)] = d > 0 ? e / d : 0;
}

bool wholenetworkholes::redundancy(tsmat& r) {
  if (!r.allocsize(n, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i) redundancyrow(i, wholeholesrow(r, i));
  return true;
}

void wholenetworkholes::constraintrow(std::int32_t i, float* ci) {
  std::fill_n(ci, n, 0.0f);
  const auto& ks = ties_[static_cast<std::size_t>(i)];
  double total = 0, ind = 0;
  for (const tie& tj : ks) {
    if (tj.p <= 0) continue;
    const auto& rowj = ties_[static_cast<std::size_t>(tj.k)];
    std::size_t at = 0;
    double sum = 0;
    // P(k, j) is row j's entry at k, read backwards.
    for (const tie& tk : ks)
      if (tk.p != 0 && tk.k != tj.k) sum += static_cast<double>(tk.p) * ahead(rowj, at, tk.k, &tie::pback);
    ind += sum;
    const double x = tj.p + sum;
    ci[tj.k - 1] = static_cast<float>(x * x);
    total += x * x;
  }
  const std::size_t at = static_cast<std::size_t>(i);
  const std::int32_t d = degree[at];
  indirects[at] = ind;
  constraint[at] = total;
  hierarchy[at] = static_cast<double>(missingvalue);
  if (total > 0 && d > 1) {
    double h = 0;
    for (const tie& tj : ks) {
      if (tj.p <= 0) continue;
      const double rr = static_cast<double>(ci[tj.k - 1]) * d / total;
      if (rr > 0.0003) h += rr * std::log(rr);
    }
    hierarchy[at] = h / (d * std::log(static_cast<double>(d)));
  }
  if (d == 1) hierarchy[at] = 1;
}

bool wholenetworkholes::constrain(tsmat& c) {
  if (!c.allocsize(n, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i) constraintrow(i, wholeholesrow(c, i));
  return true;
}

}  // namespace vt
