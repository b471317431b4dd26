#include "kernels/centrality/uconcentration.h"

#include <algorithm>
#include <cmath>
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
  const extended inv = 1.0L / n;
  return (q / (t * t) - inv) / (1 - inv);
}

smallint concentrationscores(extended& gini, extended& het, smatrix& result, evector& s, dslvector* order) {
  const std::int32_t n = s.n;
  evector ideal, norm;
  if (ideal.allocsize(n) != 0 || norm.allocsize(n) != 0 || result.allocsize(std::max(n - 1, 1), 4) != 0)
    return static_cast<smallint>(statuscode == 0 ? 1 : statuscode);
  gini = ginicoefficient(s);
  het = heterogeneityindex(s);
  s.sort('D', order);
  for (std::int32_t i = 1; i <= n; ++i) ideal[i] = 0;
  const extended range = n > 0 ? s.fget(1) - s.fget(n) : 0;
  for (std::int32_t i = 1; i <= n; ++i) norm[i] = range > 1E-7L ? (s.fget(i) - s.fget(n)) / range : s.fget(i);
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    ideal[k] = 1;
    bestimator corr, ident;
    for (std::int32_t i = 1; i <= n; ++i) {
      corr.addcase(s.fget(i), ideal[i]);
      ident.addcase(norm[i], ideal[i]);
    }
    corr.calc();
    ident.calc();
    extended core = 0, periphery = 0;
    for (std::int32_t i = 1; i <= k; ++i) core += norm[i] - norm[k + 1];
    for (std::int32_t i = k + 1; i <= n; ++i) periphery += norm[k] - norm[i];
    const extended diff = (core / k + periphery / (n - k)) / 2;
    result.setvalue(k, 1, static_cast<float>(diff));
    result.setvalue(k, 2, static_cast<float>(std::sqrt(static_cast<extended>(k)) * diff));
    result.setvalue(k, 3, static_cast<float>(corr.corr));
    result.setvalue(k, 4, static_cast<float>(ident.identity));
  }
  static const char* const labels[4] = {"Diff", "nDiff", "Corr", "Ident"};
  if (result.cdvn.allocsize(4) == 0)
    for (std::int32_t j = 1; j <= 4; ++j) result.cdvn.lput(j, labels[j - 1]);
  result.title = "Concentration scores for different sizes of core";
  result.setsize(std::max(n - 1, 0), 4);
  for (std::int32_t i = 1; i <= n; ++i) s[i] = norm[i];
  statuscode = 0;
  return 0;
}

}  // namespace vt
