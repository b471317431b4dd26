#include "kernels/stats/uchisquare.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

// Regularised lower incomplete gamma P(a, x) by its series, x < a + 1.
double gammaseries(double a, double x) {
  double ap = a, sum = 1.0 / a, del = sum;
  for (int n = 0; n < 1000; ++n) {
    ap += 1;
    del *= x / ap;
    sum += del;
    if (std::fabs(del) < std::fabs(sum) * 1e-15) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularised upper incomplete gamma Q(a, x) by its continued fraction, x >= a + 1.
double gammafraction(double a, double x) {
  const double tiny = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
  double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-15) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double chisquareprob(double x, std::int32_t df, std::int32_t& status) {
  status = 0;
  if (x < 2e-7) return 1;
  if (df < 1) {
    status = 1;
    return 1;
  }
  const double a = df / 2.0, h = x / 2;
  return h < a + 1 ? 1 - gammaseries(a, h) : gammafraction(a, h);
}

}  // namespace vt
