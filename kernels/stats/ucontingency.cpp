#include "kernels/stats/ucontingency.h"

#include "core/firstgen/ulmatrix.h"

namespace vt {

void rctobserved(const lmatrix& net, const std::vector<std::int32_t>& rowcat, const std::vector<std::int32_t>& colcat,
                 const std::int32_t* rowperm, const std::int32_t* colperm, rctmodel model, rcttable& o) {
  std::fill(o.cells.begin(), o.cells.end(), 0.0);
  const auto n = static_cast<std::int32_t>(rowcat.size());
  auto rc = [&](std::int32_t i) { return rowcat[static_cast<std::size_t>(rowperm ? rowperm[i] : i)]; };
  auto cc = [&](std::int32_t j) { return colcat[static_cast<std::size_t>(colperm ? colperm[j] : j)]; };
  if (model == rctmodel::undirected) {
    for (std::int32_t i = 1; i < n; ++i) {
      const std::int32_t* row = net.row(i + 1);
      const std::int32_t a = rc(i);
      for (std::int32_t j = 0; j < i; ++j)
        if (row[j] > 0) {
          const std::int32_t b = rc(j);
          o.at(a, b) += 1;
          o.at(b, a) = o.at(a, b);
        }
    }
    return;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t* row = net.row(i + 1);
    const std::int32_t a = rc(i);
    for (std::int32_t j = 0; j < n; ++j)
      if (j != i && row[j] > 0) o.at(a, cc(j)) += model == rctmodel::weighted ? row[j] : 1;
  }
}

double rcttotal(const rcttable& o, rctmodel model) {
  double t = 0;
  for (std::int32_t a = 1; a <= o.k1; ++a)
    for (std::int32_t b = 1; b <= (model == rctmodel::undirected ? a : o.k2); ++b) t += o.at(a, b);
  return t;
}

void rctexpected(double t, std::int32_t n, const std::vector<std::int64_t>& rowsize,
                 const std::vector<std::int64_t>& colsize, rctmodel model, rcttable& e) {
  const double p = static_cast<double>(n) * (n - 1);
  for (std::int32_t a = 1; a <= e.k1; ++a)
    for (std::int32_t b = 1; b <= e.k2; ++b) {
      const auto na = static_cast<double>(rowsize[static_cast<std::size_t>(a)]);
      const auto mb = static_cast<double>(colsize[static_cast<std::size_t>(b)]);
      double v = 0;
      if (p > 0) {
        if (model == rctmodel::twoattribute || model == rctmodel::weighted) v = na * t * mb / p;
        else if (a == b) v = t * na * (na - 1) / p;
        else v = (model == rctmodel::undirected ? 2 : 1) * t * na * mb / p;
      }
      e.at(a, b) = v;
    }
}

double rctchisquare(const rcttable& o, const rcttable& e, rctmodel model) {
  double x = 0;
  for (std::int32_t a = 1; a <= o.k1; ++a)
    for (std::int32_t b = 1; b <= (model == rctmodel::undirected ? a : o.k2); ++b) {
      const double ev = e.at(a, b);
      if (ev > 0) {
        const double d = o.at(a, b) - ev;
        x += d * d / ev;
      }
    }
  return x;
}

}  // namespace vt
