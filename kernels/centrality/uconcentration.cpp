#include "kernels/centrality/uconcentration.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kernels/stats/ustats.h"

namespace vt {

extended ginicoefficient(const evector& s) {
  const std::int32_t n = s.n;
  dslvector order;
  if (order.allocsize(n) != 0) return 1E38L;
  order.sortby('A', s);
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0), y(x.size(), 0);
  for (std::int32_t k = 1; k <= n; ++k) {
    x[static_cast<std::size_t>(k)] = x[static_cast<std::size_t>(k) - 1] + 1;
    y[static_cast<std::size_t>(k)] = y[static_cast<std::size_t>(k) - 1] + static_cast<double>(s.fget(order.iget(k)));
  }
  const double xn = x[static_cast<std::size_t>(n)], yn = y[static_cast<std::size_t>(n)];
  // Scores summing to 0 have no Lorenz curve.
  if (n > 0 && yn == 0) return missingvalue;
  for (std::int32_t k = 1; k <= n; ++k) {
    x[static_cast<std::size_t>(k)] /= xn;
    y[static_cast<std::size_t>(k)] /= yn;
  }
  extended area = 0;
  for (std::size_t k = 0; k + 1 < x.size(); ++k) area += (x[k + 1] - x[k]) * (y[k] + y[k + 1]);
  return 1 - area;
}

extended heterogeneityindex(const evector& s) {
  const std::int32_t n = s.n;
  if (n <= 1) return 0;
  extended t = 0, q = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    t += s.fget(i);
    q += s.fget(i) * s.fget(i);
  }
  if (t == 0) return missingvalue;
  const extended inv = 1.0L / n;
  return (q / (t * t) - inv) / (1 - inv);
}

namespace {

// Diff, nDiff, Corr and Ident of core size k (1..n-1) into row k of result;
// sorted holds the scores descending, norm their normalised values, ideal
// the indicator with I(1..k) = 1.
void concentrationrow(smatrix& result, std::int32_t k, const evector& sorted, const evector& norm,
                      const evector& ideal) {
  const std::int32_t n = sorted.n;
  bestimator corr, ident;
  for (std::int32_t i = 1; i <= n; ++i) {
    corr.addcase(sorted.fget(i), ideal.fget(i));
    ident.addcase(norm.fget(i), ideal.fget(i));
  }
  corr.calc();
  ident.calc();
  extended core = 0, periphery = 0;
  for (std::int32_t i = 1; i <= k; ++i) core += norm.fget(i) - norm.fget(k + 1);
  for (std::int32_t i = k + 1; i <= n; ++i) periphery += norm.fget(k) - norm.fget(i);
  const extended diff = (core / k + periphery / (n - k)) / 2;
  result.setvalue(k, 1, static_cast<float>(diff));
  result.setvalue(k, 2, static_cast<float>(std::sqrt(static_cast<extended>(k)) * diff));
  result.setvalue(k, 3, static_cast<float>(corr.corr));
  result.setvalue(k, 4, static_cast<float>(ident.identity));
}

// N = (s - s(n)) / (s(1) - s(n)) of descending s, or a plain copy when the
// range is within 1E-7 of the scores' size (equal up to rounding).
void normalisescores(const evector& sorted, evector& norm) {
  const std::int32_t n = sorted.n;
  const extended range = n > 0 ? sorted.fget(1) - sorted.fget(n) : 0;
  for (std::int32_t i = 1; i <= n; ++i)
    norm[i] = range > 1E-7L * std::max(std::fabs(sorted.fget(1)), std::fabs(sorted.fget(n)))
                  ? (sorted.fget(i) - sorted.fget(n)) / range
                  : sorted.fget(i);
}

void labelconcentration(smatrix& result, std::int32_t n, std::int32_t columns) {
  static const char* const labels[7] = {"Diff", "nDiff", "Corr", "Ident", "CoreDen", "PerDen", "DenDiff"};
  if (result.cdvn.allocsize(columns) == 0)
    for (std::int32_t j = 1; j <= columns; ++j) result.cdvn.lput(j, labels[j - 1]);
  result.title = "Concentration scores for different sizes of core";
  result.setsize(std::max(n - 1, 0), columns);
}

}  // namespace

smallint concentrationscores(extended& gini, extended& het, smatrix& result, evector& s, dslvector* order) {
  const std::int32_t n = s.n;
  evector ideal, norm;
  // The first failed allocation's status is the result.
  smallint status = ideal.allocsize(n);
  if (status == 0) status = norm.allocsize(n);
  if (status == 0) status = result.allocsize(std::max(n - 1, 1), 4);
  if (status != 0) return status;
  gini = ginicoefficient(s);
  het = heterogeneityindex(s);
  s.sort('D', order);
  for (std::int32_t i = 1; i <= n; ++i) ideal[i] = 0;
  normalisescores(s, norm);
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    ideal[k] = 1;
    concentrationrow(result, k, s, norm, ideal);
  }
  labelconcentration(result, n, 4);
  for (std::int32_t i = 1; i <= n; ++i) s[i] = norm[i];
  return 0;
}

smallint concentrationwithdensities(extended& gini, extended& het, smatrix& result, const smatrix& x, const evector& s,
                                    dslvector& order) {
  const std::int32_t n = s.n;
  evector sorted, ideal, norm;
  smallint status = sorted.allocsize(n);
  if (status == 0) status = ideal.allocsize(n);
  if (status == 0) status = norm.allocsize(n);
  if (status == 0) status = result.allocsize(std::max(n - 1, 1), 7);
  if (status == 0 && order.n != n) status = order.allocsize(n);
  if (status != 0) return status;
  for (std::int32_t i = 1; i <= n; ++i) order[i] = i;
  std::vector<char> member(static_cast<std::size_t>(n) + 1, 0);
  gini = ginicoefficient(s);
  het = heterogeneityindex(s);
  for (std::int32_t i = 1; i <= n; ++i) {
    sorted[i] = s.fget(i);
    ideal[i] = 0;
  }
  sorted.sort('D', &order);
  normalisescores(sorted, norm);
  // Block sums kept as the core grows: node p joining moves its cells with
  // the other core members into the core block and takes its cells with
  // the remaining periphery out of the periphery block. O(n) per size.
  long double coresum = 0, persum = 0;
  std::int64_t corecount = 0, percount = 0;
  auto valid = [&](std::int32_t i, std::int32_t j) { return i != j && x.getvalue(i, j) < missingthreshold; };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (valid(i, j)) {
        persum += x.getvalue(i, j);
        ++percount;
      }
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    ideal[k] = 1;
    const std::int32_t p = order.iget(k);
    member[static_cast<std::size_t>(p)] = 1;
    for (std::int32_t q = 1; q <= n; ++q) {
      if (q == p) continue;
      const bool incore = member[static_cast<std::size_t>(q)] != 0;
      for (const auto& [a, b] : {std::pair{p, q}, std::pair{q, p}}) {
        if (!valid(a, b)) continue;
        if (incore) {
          coresum += x.getvalue(a, b);
          ++corecount;
        } else {
          persum -= x.getvalue(a, b);
          --percount;
        }
      }
    }
    concentrationrow(result, k, sorted, norm, ideal);
    const extended coreden = corecount > 0 ? static_cast<extended>(coresum / corecount) : missingvalue;
    const extended perden = percount > 0 ? static_cast<extended>(persum / percount) : missingvalue;
    result.setvalue(k, 5, static_cast<float>(coreden));
    result.setvalue(k, 6, static_cast<float>(perden));
    // An empty block leaves the difference undefined, not a huge number.
    const bool both = coreden < missingthreshold && perden < missingthreshold;
    result.setvalue(k, 7, static_cast<float>(both ? coreden - perden : missingvalue));
  }
  labelconcentration(result, n, 7);
  return 0;
}

}  // namespace vt
