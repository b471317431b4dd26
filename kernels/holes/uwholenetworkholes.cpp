#include "kernels/holes/uwholenetworkholes.h"

#include <algorithm>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/general/unonzerocells.h"

namespace vt {

namespace {
// Row i of m for writing (the matrix keeps its writable rows to itself).
inline float* wholeholesrow(tsmat& m, std::int32_t i) {
  return m.cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.allocnc);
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
  ties_.clear();
  start_.assign(w + 1, 0);
  built_ = false;
}

float wholenetworkholes::ahead(std::span<const tie> row, std::size_t& at, std::int32_t k, float tie::*f) {
  while (at < row.size() && row[at].k < k) ++at;
  return at < row.size() && row[at].k == k ? row[at].*f : 0.0f;
}

bool wholenetworkholes::build(const tsmat& z) {
  std::int32_t i = 0;
  return build(z.calcn(), [&z, &i]() { return z.row(++i); });
}

bool wholenetworkholes::build(std::int32_t nodes, const std::function<const float*()>& nextrow) {
  prepare(nodes);
  if (densepm && (!p.allocsize(n, n) || !m.allocsize(n, n))) return false;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  // One pass over the rows keeps each row's cells that count (not 0, not
  // missing; NaN kept), j ascending; then the columns by a counting sort,
  // i ascending.
  struct cellat {
    std::int32_t at;
    float x;
  };
  std::vector<cellat> rowcells, colcells;
  std::vector<std::size_t> rowstart(w + 1, 0), colstart(w + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* zi = nextrow();
    if (zi == nullptr) return false;
    rowstart[static_cast<std::size_t>(i)] = rowcells.size();
    // Most cells are zero: passed over by their bytes.
    eachnonzeroslot(zi, n, sizeof(float), [&](std::int32_t j) {
      const float x = zi[j - 1];
      if (j != i && x != 0 && !(static_cast<double>(x) >= 1E37)) {
        rowcells.push_back({j, x});
        ++colstart[static_cast<std::size_t>(j) + 1];
      }
    });
  }
  rowstart[w] = rowcells.size();
  for (std::size_t j = 1; j <= w; ++j) colstart[j] += colstart[j - 1];
  colcells.resize(rowcells.size());
  {
    std::vector<std::size_t> fill(colstart.begin(), colstart.end());
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::size_t a = rowstart[static_cast<std::size_t>(i)]; a < rowstart[static_cast<std::size_t>(i) + 1]; ++a)
        colcells[fill[static_cast<std::size_t>(rowcells[a].at)]++] = {i, rowcells[a].x};
  }
  ties_.clear();
  ties_.reserve(2 * rowcells.size());
  start_.assign(w + 1, 0);
  std::vector<std::pair<std::int32_t, double>> s;  // s(i, j) != 0 (or NaN), j ascending
  for (std::int32_t i = 1; i <= n; ++i) {
    s.clear();
    // z(i, j) + z(j, i) over the union of row i and column i.
    std::size_t a = rowstart[static_cast<std::size_t>(i)], c = colstart[static_cast<std::size_t>(i)];
    const std::size_t ae = rowstart[static_cast<std::size_t>(i) + 1], ce = colstart[static_cast<std::size_t>(i) + 1];
    while (a < ae || c < ce) {
      const std::int32_t j = a < ae && (c >= ce || rowcells[a].at <= colcells[c].at) ? rowcells[a].at : colcells[c].at;
      double x = 0;
      if (a < ae && rowcells[a].at == j) x = static_cast<double>(rowcells[a++].x);
      if (c < ce && colcells[c].at == j) x += static_cast<double>(colcells[c++].x);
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
    start_[static_cast<std::size_t>(i)] = ties_.size();
    for (const auto& [j, x] : s)
      ties_.push_back(
          {j, sum > 0 ? static_cast<float>(x / sum) : 0.0f, top > 0 ? static_cast<float>(x / top) : 0.0f, 0});
    if (densepm) {
      float* pi = wholeholesrow(p, i);
      float* mi = wholeholesrow(m, i);
      for (std::size_t t = start_[static_cast<std::size_t>(i)]; t < ties_.size(); ++t) {
        pi[ties_[t].k - 1] = ties_[t].p;
        mi[ties_[t].k - 1] = ties_[t].m;
      }
    }
  }
  start_[w] = ties_.size();
  // P(k, i) into row i: rows k ascending meet row i's entries in order.
  std::vector<std::size_t> cursor(start_.begin(), start_.end());
  for (std::int32_t k = 1; k <= n; ++k)
    for (const tie& t : tiesof(k)) {
      const auto at = static_cast<std::size_t>(t.k);
      std::size_t& cur = cursor[at];
      while (cur < start_[at + 1] && ties_[cur].k < k) ++cur;
      if (cur < start_[at + 1] && ties_[cur].k == k) ties_[cur].pback = t.p;
    }
  built_ = true;
  return true;
}

void wholenetworkholes::redundancyrow(std::int32_t i, float* ri) {
  std::fill_n(ri, n, 0.0f);
  const auto ks = tiesof(i);
  double e = 0;
  for (const tie& tj : ks) {
    if (tj.p <= 0) continue;
    const auto rowj = tiesof(tj.k);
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
  const auto ks = tiesof(i);
  double total = 0, ind = 0;
  for (const tie& tj : ks) {
    if (tj.p <= 0) continue;
    const auto rowj = tiesof(tj.k);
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
