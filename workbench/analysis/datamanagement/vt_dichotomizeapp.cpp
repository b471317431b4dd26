#include "workbench/analysis/datamanagement/vt_dichotomizeapp.h"

#include <algorithm>
#include <cmath>

#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "kernels/stats/ustats.h"

namespace vt {

const char* const dichotomizeappoperators[5] = {"GT - Greater than", "GE - Greater than or equal to", "EQ - Equal to",
                                                "LE - Less than or equal to", "LT - Less than"};
const char* const dichotomizeappdiagonals[3] = {"Ignore diagonal", "Include diagonal", "Set diagonal to 0"};

namespace {

constexpr extended dichotomizeappeq = 0.0003L;

bool dichotomizeappcounted(const tmat& x, std::int32_t i, std::int32_t j, bool diagok) {
  return (i != j || diagok || x.nr != x.nc) && x.fget(i, j) < missingthreshold;
}

}  // namespace

bool dichotomizeapppasses(std::int32_t comp, extended x, extended cut) {
  switch (comp) {
    case dagt:
      return x > cut;
    case dage:
      return x >= cut;
    case daeq:
      return std::fabs(x - cut) < dichotomizeappeq;
    case dale:
      return x <= cut;
    default:
      return x < cut;
  }
}

dichotomizationtable dichotomizationscan(const tmat& x, bool diagok, std::int32_t comp) {
  dichotomizationtable t;
  std::vector<extended> cells;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (dichotomizeappcounted(x, i, j, diagok)) cells.push_back(x.fget(i, j));
  std::sort(cells.begin(), cells.end());
  const std::size_t n = cells.size();
  t.n = static_cast<std::int64_t>(n);
  if (n == 0) return t;
  extended sum = 0;
  for (extended c : cells) {
    sum += c;
    if (c != std::floor(c)) t.whole = false;
  }
  const extended mean = sum / static_cast<extended>(n);
  // Centred prefix sums: prefix[k] = sum over the k smallest cells of (x - mean).
  std::vector<extended> prefix(n + 1, 0);
  extended ss = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const extended d = cells[k] - mean;
    prefix[k + 1] = prefix[k] + d;
    ss += d * d;
  }
  const extended varx = ss / static_cast<extended>(n);
  t.mean = static_cast<double>(mean);
  t.sd = static_cast<double>(std::sqrt(varx));
  t.min = static_cast<double>(cells.front());
  t.max = static_cast<double>(cells.back());
  const auto lower = [&cells](extended v) {
    return static_cast<std::size_t>(std::lower_bound(cells.begin(), cells.end(), v) - cells.begin());
  };
  const auto upper = [&cells](extended v) {
    return static_cast<std::size_t>(std::upper_bound(cells.begin(), cells.end(), v) - cells.begin());
  };
  for (std::size_t a = 0; a < n;) {
    const extended v = cells[a];
    const std::size_t b = upper(v);
    dichotomizationrow r;
    r.value = static_cast<double>(v);
    r.frequency = static_cast<std::int64_t>(b - a);
    if (t.sd > 0) {
      r.zscore = (r.value - t.mean) / t.sd;
      r.haszscore = true;
    }
    // The passing cells are the sorted range [from, to).
    std::size_t from = 0, to = n;
    switch (comp) {
      case dagt:
        from = b;
        break;
      case dage:
        from = a;
        break;
      case daeq:
        from = upper(v - dichotomizeappeq);
        to = lower(v + dichotomizeappeq);
        break;
      case dale:
        to = b;
        break;
      default:
        to = a;
    }
    if (to < from) to = from;
    const auto k = static_cast<extended>(to - from), nn = static_cast<extended>(n);
    r.ones = static_cast<std::int64_t>(to - from);
    r.density = static_cast<double>(k / nn);
    r.hasdensity = true;
    const extended p = k / nn, vary = p - p * p;
    if (!nospread(varx, mean) && vary > 0) {
      const extended cov = (prefix[to] - prefix[from]) / nn;  // mean of y (x - mean)
      r.separation = static_cast<double>(cov / std::sqrt(varx * vary));
      r.hasseparation = true;
    }
    t.rows.push_back(r);
    a = b;
  }
  return t;
}

void dichotomizationapply(tmat& x, bool diagok, std::int32_t comp, bool hascut, extended cut, bool zerodiagonal) {
  if (hascut)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (dichotomizeappcounted(x, i, j, diagok)) x.fput(i, j, dichotomizeapppasses(comp, x.fget(i, j), cut) ? 1 : 0);
  if (zerodiagonal && x.nr == x.nc)
    for (std::int32_t i = 1; i <= x.nr; ++i) x.fput(i, i, 0);
}

std::vector<std::string> dichotomizationstatlines(const dichotomizationtable& t) {
  const auto f = [](double v) { return realstr(0, 3, v); };
  return {"Avg = " + f(t.mean), "SD  = " + f(t.sd), "Min = " + f(t.min), "Max = " + f(t.max),
          "N   = " + realstr(0, 3, static_cast<double>(t.n))};
}

}  // namespace vt
