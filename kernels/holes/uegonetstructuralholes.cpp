#include "kernels/holes/uegonetstructuralholes.h"

#include <algorithm>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"

namespace vt {

namespace {

// s(i, j) = z(i, j) + z(j, i), in double as the sums are.
inline double egopairvalue(const tsmat& z, std::int32_t i, std::int32_t j) {
  return static_cast<double>(z.row(i)[j - 1]) + static_cast<double>(z.row(j)[i - 1]);
}

}  // namespace

void tegonetstructuralholes::clear() {
  pm.clear();
  dc.clear();
  p.clear();
  m_.clear();
}

void tegonetstructuralholes::run(const tsmat& z, std::int32_t ego1) {
  ego = ego1;
  n = std::min(z.nr, z.nc);
  efficiency = constraint = effectivesize = hierarchy = 0;
  degree = valueddegree = maxtie = density = indirect = 0;
  getpm(z);
  getdensity(z);
  getconstraint();
}

int tegonetstructuralholes::getpm(const tsmat& z) {
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  p.assign(w * w, 0);
  m_.assign(w * w, 0);
  pm.assign(w, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = 0, top = -1E38;
    std::int32_t count = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double s = egopairvalue(z, i, j);
      sum += s;
      top = std::max(top, s);
      if (s > 0) ++count;
    }
    if (sum != 0 && top != 0 && count > 0)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (j == i) continue;
        const double s = egopairvalue(z, i, j);
        p[static_cast<std::size_t>(i) * w + static_cast<std::size_t>(j)] = s / sum;
        m_[static_cast<std::size_t>(i) * w + static_cast<std::size_t>(j)] = s / top;
      }
    if (i == ego) {
      valueddegree = sum;
      degree = count;
      maxtie = top;
    }
  }
  effectivesize = 0;
  const double* pe = p.data() + static_cast<std::size_t>(ego) * w;
  for (std::int32_t j = 1; j <= n; ++j) {
    if (j == ego || pe[j] <= 0) continue;
    const double* mj = m_.data() + static_cast<std::size_t>(j) * w;
    double r = 0;
    for (std::int32_t q = 1; q <= n; ++q)
      if (q != j) r += pe[q] * mj[q];
    pm[static_cast<std::size_t>(j)] = r;
    effectivesize += 1 - r;
  }
  if (degree > 0) efficiency = effectivesize / degree;
  return 0;
}

int tegonetstructuralholes::getdensity(const tsmat& z) {
  std::int64_t ties = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == ego) continue;
    const float* zi = z.row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && j != ego && zi[j - 1] > 0) ++ties;
  }
  const double a = n - 1;
  density = a > 1 ? static_cast<double>(ties) / (a * (a - 1)) : static_cast<double>(missingvalue);
  return 0;
}

int tegonetstructuralholes::getconstraint() {
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  dc.assign(w, 0);
  indirect = 0;
  const double* pe = p.data() + static_cast<std::size_t>(ego) * w;
  for (std::int32_t j = 1; j <= n; ++j) {
    if (j == ego) continue;
    double ij = 0;
    for (std::int32_t q = 1; q <= n; ++q)
      if (q != ego && q != j) ij += pe[q] * p[static_cast<std::size_t>(q) * w + static_cast<std::size_t>(j)];
    indirect += ij;
    const double c = pe[j] + ij;
    dc[static_cast<std::size_t>(j)] = c * c;
  }
  constraint = 0;
  for (std::int32_t j = 1; j <= n; ++j)
    if (j != ego) constraint += dc[static_cast<std::size_t>(j)];
  if (constraint > 0 && degree > 1) {
    double sum = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == ego || pe[j] <= 0) continue;
      const double r = degree * dc[static_cast<std::size_t>(j)] / constraint;
      if (r > 0.0003) sum += r * std::log(r);
    }
    hierarchy = sum / (degree * std::log(degree));
  } else {
    hierarchy = degree == 1 ? 1.0 : static_cast<double>(missingvalue);
  }
  return 0;
}

void egonetholemeasures(const tsmat& z, std::int32_t ego, egoholerecord& rec) {
  const std::int32_t n = std::min(z.nr, z.nc);
  const std::int32_t alters = n - 1;
  const double na = static_cast<double>(missingvalue);
  rec = egoholerecord();
  if (alters <= 0) {
    rec = {0, na, na, na, na, na, na, na, na};
    return;
  }
  if (alters == 1) {
    rec = {1, 1, 1, 1, 1, na, na, 1, na};
    return;
  }
  rec.alters = alters;
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  std::vector<double> p(w * w, 0), m(w * w, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = 0, top = 1.5E-45;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double s = egopairvalue(z, i, j);
      sum += s;
      top = std::max(top, s);
    }
    if (sum > 0)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (j == i) continue;
        const double s = egopairvalue(z, i, j);
        p[static_cast<std::size_t>(i) * w + static_cast<std::size_t>(j)] = s / sum;
        m[static_cast<std::size_t>(i) * w + static_cast<std::size_t>(j)] = s / top;
      }
  }
  const double* pe = p.data() + static_cast<std::size_t>(ego) * w;
  for (std::int32_t j = 1; j <= n; ++j) {
    if (j == ego) continue;
    const double* mj = m.data() + static_cast<std::size_t>(j) * w;
    for (std::int32_t h = 1; h <= n; ++h)
      if (h != ego && h != j) rec.redundancy += pe[h] * mj[h];
  }
  rec.effsize = alters - rec.redundancy;
  rec.efficiency = rec.effsize / alters;
  std::vector<double> c(w, 0);
  for (std::int32_t j = 1; j <= n; ++j) {
    if (j == ego) continue;
    double cj = pe[j];
    for (std::int32_t h = 1; h <= n; ++h) {
      if (h == ego || h == j) continue;
      const double x = pe[h] * p[static_cast<std::size_t>(h) * w + static_cast<std::size_t>(j)];
      cj += x;
      rec.sumindirect += x;
    }
    rec.sumproportions += pe[j];
    rec.total += cj;
    rec.constraint += cj * cj;
    c[static_cast<std::size_t>(j)] = cj;
  }
  if (rec.total > 0) {
    const double mean = rec.total / alters;
    double sum = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == ego) continue;
      const double wj = c[static_cast<std::size_t>(j)] / mean;
      if (wj > 0) sum += wj * std::log(wj);  // w ln w tends to 0 as w does
    }
    rec.hierarchy = sum / (alters * std::log(static_cast<double>(alters)));
  } else {
    rec.hierarchy = na;
  }
}

}  // namespace vt
