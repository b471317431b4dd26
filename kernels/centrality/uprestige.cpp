#include "kernels/centrality/uprestige.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/firstgen/uvector.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

constexpr double prestigetolerance = 0.0003;

double prestigepearson(const std::vector<double>& a, const std::vector<double>& b) {
  bestimator e;
  for (std::size_t i = 0; i < a.size(); ++i) e.addcase(a[i], b[i]);
  e.calc();
  const double r = static_cast<double>(e.corr);
  return std::isfinite(r) && r < 1E37 ? r : 1E38;
}

}  // namespace

double prestigecriterion(const std::vector<double>& x, const std::vector<double>& X, std::int32_t n,
                         std::int32_t method) {
  const std::size_t m = static_cast<std::size_t>(n);
  double ssq = 0;
  for (std::size_t i = 0; i < m; ++i) ssq += x[i] * x[i];
  const double s = std::sqrt(ssq);
  if (method != 2) {
    if (s < prestigetolerance) return 99;
    double sum = 0;
    std::int32_t negative = 0;
    for (std::size_t i = 0; i < m; ++i) {
      if (x[i] < 0) ++negative;
      double p = 0;
      for (std::size_t j = 0; j < m; ++j) p += std::fabs(x[j] / s) * X[j * m + i];
      sum += (s * x[i] - p) * (s * x[i] - p);
    }
    return (1 + negative) * sum;
  }
  if (s < prestigetolerance) return 3;
  std::vector<double> y(m), z(m, 0);
  for (std::size_t i = 0; i < m; ++i) y[i] = std::max(x[i], 0.0);
  for (std::size_t c = 0; c < m; ++c)
    for (std::size_t j = 0; j < m; ++j) z[c] += y[j] * X[j * m + c] / s;
  const double r = prestigepearson(y, z);
  return r >= 1E37 ? 3 : 2 - r;
}

prestigeresult prestigefit(std::vector<double> X, std::int32_t n, std::int32_t maxit, std::int32_t method,
                           const std::function<double()>& uniform) {
  const std::size_t m = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < m; ++i) X[i * m + i] = 1;
  evector x;
  x.allocsize(n);
  double mean = 0;
  for (std::size_t i = 0; i < m; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < m; ++j)
      if (j != i) s += X[j * m + i];
    x[static_cast<std::int32_t>(i) + 1] = s;
    mean += s;
  }
  if (n > 0) mean /= n;
  std::vector<double> point(m);
  const simplexobjectivefn f = [&](const evector& v) {
    for (std::size_t i = 0; i < m; ++i) point[i] = static_cast<double>(v.fget(static_cast<std::int32_t>(i) + 1));
    return static_cast<extended>(prestigecriterion(point, X, n, method));
  };
  // The minimiser counts in 16 bits.
  const smallint limit = static_cast<smallint>(std::clamp(maxit, 0, 32767));
  prestigeresult r;
  simplexminimizefn(f, x, limit, r.iterations, prestigetolerance, mean);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = x[i] * uniform();
  simplexminimizefn(f, x, static_cast<smallint>(limit / 2), r.iterations, prestigetolerance, mean);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = x[i] * uniform();
  simplexminimizefn(f, x, limit, r.iterations, prestigetolerance, 2 * mean);
  r.fit = static_cast<double>(f(x));
  double ssq = 0;
  for (std::int32_t i = 1; i <= n; ++i) ssq += static_cast<double>(x[i] * x[i]);
  const double norm = std::sqrt(ssq);
  r.score.resize(m);
  for (std::size_t i = 0; i < m; ++i) {
    const double v = static_cast<double>(x[static_cast<std::int32_t>(i) + 1]);
    r.score[i] = norm > 0 ? v / norm : v;
  }
  std::vector<double> reach(m, 0);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < m; ++j) reach[i] += X[i * m + j] * r.score[j];
  r.correlation = prestigepearson(r.score, reach);
  return r;
}

}  // namespace vt
