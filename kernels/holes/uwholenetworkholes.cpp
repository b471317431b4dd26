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

void wholenetworkholes::prepare(std::int32_t nodes) {
  n = nodes;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  degree.assign(w, 0);
  effsize.assign(w, 0);
  efficiency.assign(w, 0);
  constraint.assign(w, 0);
  hierarchy.assign(w, static_cast<double>(missingvalue));
  indirects.assign(w, 0);
  ties_.start(n);
  built_ = false;
}

float wholenetworkholes::ahead(std::int32_t& at, std::int32_t e, std::int32_t k, float shares::*f) const {
  const std::int32_t* head = ties_.arcs.head.data();
  while (at < e && head[at] < k) ++at;
  return at < e && head[at] == k ? ties_.value[static_cast<std::size_t>(at)].*f : 0.0f;
}

bool wholenetworkholes::build(const tsmat& z) {
  std::int32_t i = 0;
  return build(z.calcn(), [&z, &i]() { return z.row(++i); });
}

bool wholenetworkholes::build(std::int32_t nodes, const std::function<const float*()>& nextrow) {
  prepare(nodes);
  if (densepm) {
    // Resizing keeps old cells and only tied cells are written below: a
    // rerun on another network must not see the last one's ties.
    if (!p.allocsize(n, n) || !m.allocsize(n, n)) return false;
    p.zerofill(true);
    m.zerofill(true);
  }
  // One pass over the rows keeps each row's cells that count (not 0, not
  // missing; NaN kept), j ascending; then the columns, i ascending.
  valuedarcs<float> rows;
  if (!packfloatrows(rows, n, nextrow, [](std::int32_t i, std::int32_t j, float x) {
        return j != i && x != 0 && !(static_cast<double>(x) >= 1E37);
      }))
    return false;
  const valuedarcs<float> cols = rows.reversed();
  const std::int32_t* rowoff = rows.arcs.off.data();
  const std::int32_t* rowat = rows.arcs.head.data();
  const std::int32_t* coloff = cols.arcs.off.data();
  const std::int32_t* colat = cols.arcs.head.data();
  ties_.start(n);
  ties_.arcs.head.reserve(2 * rows.value.size());
  ties_.value.reserve(2 * rows.value.size());
  std::vector<std::pair<std::int32_t, double>> s;  // s(i, j) != 0 (or NaN), j ascending
  for (std::int32_t i = 1; i <= n; ++i) {
    s.clear();
    // z(i, j) + z(j, i) over the union of row i and column i.
    std::int32_t a = rowoff[i], c = coloff[i];
    const std::int32_t ae = rowoff[i + 1], ce = coloff[i + 1];
    while (a < ae || c < ce) {
      const std::int32_t j = a < ae && (c >= ce || rowat[a] <= colat[c]) ? rowat[a] : colat[c];
      double x = 0;
      if (a < ae && rowat[a] == j) x = static_cast<double>(rows.value[static_cast<std::size_t>(a++)]);
      if (c < ce && colat[c] == j) x += static_cast<double>(cols.value[static_cast<std::size_t>(c++)]);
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
    for (const auto& [j, x] : s)
      ties_.add(j, {sum > 0 ? static_cast<float>(x / sum) : 0.0f, top > 0 ? static_cast<float>(x / top) : 0.0f, 0});
    ties_.closerow(i);
    if (densepm) {
      float* pi = wholeholesrow(p, i);
      float* mi = wholeholesrow(m, i);
      for (std::int32_t t = ties_.arcs.off[static_cast<std::size_t>(i)];
           t < ties_.arcs.off[static_cast<std::size_t>(i) + 1]; ++t) {
        pi[ties_.arcs.head[static_cast<std::size_t>(t)] - 1] = ties_.value[static_cast<std::size_t>(t)].p;
        mi[ties_.arcs.head[static_cast<std::size_t>(t)] - 1] = ties_.value[static_cast<std::size_t>(t)].m;
      }
    }
  }
  // P(k, i) into row i: rows k ascending meet row i's entries in order.
  const std::int32_t* off = ties_.arcs.off.data();
  const std::int32_t* head = ties_.arcs.head.data();
  std::vector<std::int32_t> cursor(ties_.arcs.off.begin(), ties_.arcs.off.end());
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t t = off[k]; t < off[k + 1]; ++t) {
      const std::int32_t at = head[t];
      std::int32_t& cur = cursor[static_cast<std::size_t>(at)];
      while (cur < off[at + 1] && head[cur] < k) ++cur;
      if (cur < off[at + 1] && head[cur] == k)
        ties_.value[static_cast<std::size_t>(cur)].pback = ties_.value[static_cast<std::size_t>(t)].p;
    }
  built_ = true;
  return true;
}

void wholenetworkholes::redundancyrow(std::int32_t i, float* ri) {
  std::fill_n(ri, n, 0.0f);
  const std::int32_t* off = ties_.arcs.off.data();
  const std::int32_t* head = ties_.arcs.head.data();
  const shares* val = ties_.value.data();
  const std::int32_t b = off[i], e = off[i + 1];
  double eff = 0;
  for (std::int32_t tj = b; tj < e; ++tj) {
    if (val[tj].p <= 0) continue;
    const std::int32_t j = head[tj];
    std::int32_t at = off[j];
    const std::int32_t je = off[j + 1];
    double sum = 0;
    for (std::int32_t tk = b; tk < e; ++tk)
      if (val[tk].p != 0 && head[tk] != j) sum += static_cast<double>(val[tk].p) * ahead(at, je, head[tk], &shares::m);
    ri[j - 1] = static_cast<float>(sum);
    eff += 1 - sum;
  }
  const std::int32_t d = degree[static_cast<std::size_t>(i)];
  effsize[static_cast<std::size_t>(i)] = eff;
  efficiency[static_cast<std::size_t>(i)] = d > 0 ? eff / d : 0;
}

bool wholenetworkholes::redundancy(tsmat& r) {
  if (!r.allocsize(n, n)) return false;
  for (std::int32_t i = 1; i <= n; ++i) redundancyrow(i, wholeholesrow(r, i));
  return true;
}

void wholenetworkholes::constraintrow(std::int32_t i, float* ci) {
  std::fill_n(ci, n, 0.0f);
  const std::int32_t* off = ties_.arcs.off.data();
  const std::int32_t* head = ties_.arcs.head.data();
  const shares* val = ties_.value.data();
  const std::int32_t b = off[i], e = off[i + 1];
  double total = 0, ind = 0;
  for (std::int32_t tj = b; tj < e; ++tj) {
    if (val[tj].p <= 0) continue;
    const std::int32_t j = head[tj];
    std::int32_t at = off[j];
    const std::int32_t je = off[j + 1];
    double sum = 0;
    // P(k, j) is row j's entry at k, read backwards.
    for (std::int32_t tk = b; tk < e; ++tk)
      if (val[tk].p != 0 && head[tk] != j)
        sum += static_cast<double>(val[tk].p) * ahead(at, je, head[tk], &shares::pback);
    ind += sum;
    const double x = val[tj].p + sum;
    ci[j - 1] = static_cast<float>(x * x);
    total += x * x;
  }
  const std::size_t at = static_cast<std::size_t>(i);
  const std::int32_t d = degree[at];
  indirects[at] = ind;
  constraint[at] = total;
  hierarchy[at] = static_cast<double>(missingvalue);
  if (total > 0 && d > 1) {
    double h = 0;
    for (std::int32_t tj = b; tj < e; ++tj) {
      if (val[tj].p <= 0) continue;
      const double rr = static_cast<double>(ci[head[tj] - 1]) * d / total;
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
