#include "kernels/centrality/upoliticalindependence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

namespace {

constexpr double plimissing = 1E38;

// Hop counts from source; n for a node out of reach.
void plidistances(const politicalindependenceinput& in, std::int32_t source, std::vector<std::int32_t>& dist,
                  std::vector<std::int32_t>& queue) {
  std::fill(dist.begin(), dist.end(), in.n);
  queue.clear();
  dist[static_cast<std::size_t>(source)] = 0;
  queue.push_back(source);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t u = queue[head];
    for (const std::int32_t v : in.arcs[static_cast<std::size_t>(u)])
      if (dist[static_cast<std::size_t>(v)] == in.n) {
        dist[static_cast<std::size_t>(v)] = dist[static_cast<std::size_t>(u)] + 1;
        queue.push_back(v);
      }
  }
}

double pliintpower(double b, std::int32_t d) {
  double r = 1;
  for (std::int32_t k = 0; k < d; ++k) r *= b;
  return r;
}

// Methods 1 and 2 over the arcs, not yet halved.
double pliarcsum(const politicalindependenceinput& in, const std::vector<std::int32_t>& dist, float* level) {
  const std::size_t n = static_cast<std::size_t>(in.n);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (const std::int32_t jj : in.arcs[i]) {
      const std::size_t j = static_cast<std::size_t>(jj);
      const std::int32_t d = std::min(dist[i], dist[j]);
      if (d > in.maxdist) continue;
      const double v = in.value[i * n + j];
      const double w = pliintpower(in.beta, d);
      double term = w * v;
      if (in.method == 2) term = v >= 0 ? w * std::pow(v, in.x) : -w * std::pow(std::fabs(v), in.x);
      if (level) level[i * n + j] = static_cast<float>(term);
      sum += term;
    }
  return sum;
}

double plicountpower(double c, double x, bool& ok) {
  if (c == 0 && x < 0) {
    ok = false;
    return 0;
  }
  return std::pow(c, x);
}

double plicountsum(const politicalindependenceinput& in, std::int32_t ego, const std::vector<std::int32_t>& dist,
                   std::vector<std::string>& faults) {
  const std::size_t n = static_cast<std::size_t>(in.n);
  const std::int32_t far = *std::max_element(dist.begin(), dist.end());
  const std::int32_t top = std::min(far, in.maxdist);
  if (top < 0) return 0;
  std::vector<double> pos(static_cast<std::size_t>(top) + 1, 0), neg(pos.size(), 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const std::int32_t d = std::min(dist[i], dist[j]);
      if (d >= in.maxdist || d > top) continue;
      const double v = in.value[i * n + j];
      if (v > 0) pos[static_cast<std::size_t>(d)] += 1;
      else if (v < 0) neg[static_cast<std::size_t>(d)] += 1;
    }
  double sum = 0;
  for (std::int32_t d = 0; d <= top; ++d) {
    bool ok = true;
    const double p = plicountpower(pos[static_cast<std::size_t>(d)], in.x, ok);
    const double q = plicountpower(neg[static_cast<std::size_t>(d)], in.x, ok);
    if (!ok) {
      faults.push_back("Ego: " + std::to_string(ego + 1) + ", maxdist: " + std::to_string(top) +
                       ", poscnt: " + std::to_string(static_cast<std::int64_t>(pos[static_cast<std::size_t>(d)])));
      return sum;
    }
    sum += pliintpower(in.beta, d) * (p - q);
  }
  return sum;
}

}  // namespace

bool politicalindependencex(double beta, double xdiscount, std::int32_t m, double& x) {
  if (m < 1) {
    x = 1;
    return true;
  }
  if (m < 2 || beta == 0) return false;
  x = (std::log(2.0) - std::log(std::fabs(beta))) * xdiscount / std::log(static_cast<double>(m));
  return true;
}

politicalindependenceresult politicalindependence(const politicalindependenceinput& in, float* partials) {
  politicalindependenceresult r;
  const std::size_t n = static_cast<std::size_t>(in.n);
  r.score.assign(n, 0);
  std::vector<std::int32_t> dist(n), queue;
  queue.reserve(n);
  for (std::size_t e = 0; e < n; ++e) {
    if (in.arcs[e].empty()) {
      r.score[e] = plimissing;
      continue;
    }
    plidistances(in, static_cast<std::int32_t>(e), dist, queue);
    if (in.method == 3) r.score[e] = plicountsum(in, static_cast<std::int32_t>(e), dist, r.faults);
    else r.score[e] = pliarcsum(in, dist, partials ? partials + e * n * n : nullptr) / 2;
  }
  return r;
}

}  // namespace vt
