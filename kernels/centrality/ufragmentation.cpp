#include "kernels/centrality/ufragmentation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

namespace {

constexpr double fragmissing = static_cast<double>(missingvalue);

// One breadth-first search per source over the packed arcs (the distances
// getdistfrom gives, without a packing per search).
fragmentationvalues pairfragmentation(const tnodelist& g, std::int32_t skip) {
  const std::int32_t n = g.nr;
  const bool leaveout = skip >= 1 && skip <= n;
  const double p = leaveout ? static_cast<double>(n - 1) * (n - 2) : static_cast<double>(n) * (n - 1);
  if (p <= 0) return {fragmissing, fragmissing};
  const packedarcs arcs = g.packed();
  std::vector<std::int32_t> dist(static_cast<std::size_t>(n) + 1), queue;
  queue.reserve(static_cast<std::size_t>(n));
  double s = 0, reached = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == skip) continue;
    std::fill(dist.begin(), dist.end(), -1);
    dist[static_cast<std::size_t>(i)] = 0;
    queue.assign(1, i);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::int32_t x = queue[head];
      const std::int32_t next = dist[static_cast<std::size_t>(x)] + 1;
      for (const std::int32_t* a = arcs.begin(x); a != arcs.end(x); ++a)
        if (dist[static_cast<std::size_t>(*a)] < 0) {
          dist[static_cast<std::size_t>(*a)] = next;
          queue.push_back(*a);
        }
    }
    for (std::size_t q = 1; q < queue.size(); ++q) {
      const std::int32_t j = queue[q];
      if (j == skip) continue;
      s += 1.0 / dist[static_cast<std::size_t>(j)];
      reached += 1;
    }
  }
  return {1 - s / p, (p - reached) / p};
}

// d's entries 1 for the removed nodes, 0 elsewhere: what bfsdistances
// treats as already visited when not told to clear.
void blockremoved(tivec& d, std::int32_t n, const std::vector<char>& out) {
  for (std::int32_t i = 1; i <= n; ++i) d[i] = out[static_cast<std::size_t>(i)] ? 1 : 0;
}

std::vector<char> removedmarks(std::int32_t n, const std::vector<std::int32_t>& removed) {
  std::vector<char> out(static_cast<std::size_t>(n) + 1, 0);
  for (const std::int32_t r : removed)
    if (r >= 1 && r <= n) out[static_cast<std::size_t>(r)] = 1;
  return out;
}

}  // namespace

fragmentationvalues networkfragmentation(const tnodelist& g) { return pairfragmentation(g, 0); }

fragmentationvalues networkfragmentationwithout(const tnodelist& g, std::int32_t v) {
  return pairfragmentation(g, v >= 1 && v <= g.nr ? v : 0);
}

componentresult componentfragmentation(const tadjlist& a, const std::vector<std::int32_t>& removed) {
  const std::int32_t n = a.nr;
  std::vector<char> visited = removedmarks(n, removed);
  tivec d;
  d.allocate(n, true);
  componentresult r;
  double pairs = 0;
  for (std::int32_t p = 1; p <= n; ++p) {
    if (visited[static_cast<std::size_t>(p)]) continue;
    ++r.k;
    blockremoved(d, n, visited);
    bfsdistances(a, d, p, false);
    double size = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (!visited[static_cast<std::size_t>(i)] && d[i] >= 0) {
        visited[static_cast<std::size_t>(i)] = 1;
        size += 1;
      }
    pairs += size * (size - 1);
  }
  const double all = static_cast<double>(n) * (n - 1);
  r.f = all > 0 ? 1 - pairs / all : fragmissing;
  return r;
}

double dwfragmentation(const tadjlist& a, const std::vector<std::int32_t>& removed) {
  const std::int32_t n = a.nr;
  const std::vector<char> out = removedmarks(n, removed);
  tivec d;
  d.allocate(n, true);
  double s = 0, j = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    if (out[static_cast<std::size_t>(k)]) continue;
    blockremoved(d, n, out);
    bfsdistances(a, d, k, false);
    for (std::int32_t m = 1; m <= n; ++m) {
      if (m == k || out[static_cast<std::size_t>(m)]) continue;
      j += 1;
      if (d[m] > 0) s += 1.0 / d[m];
    }
  }
  return j < 1 ? 0 : 1 - s / j;
}

namespace {

void arcsof(const tsmat& x, tadjlist& a) {
  a.allocsize(x.nr, x.nr);
  a.copyfromtsmat(x, 0, false);
}

}  // namespace

namespace {

// The per-node runs share the arcs, which they only read.
struct noscratch {};
std::unique_ptr<noscratch> newnoscratch() { return std::make_unique<noscratch>(); }

}  // namespace

double nodefragmentation(const tsmat& x, tsmat& y) {
  tadjlist a;
  arcsof(x, a);
  const double f = componentfragmentation(a, {}).f;
  eachnodeblock<componentresult>(
      x.nr, newnoscratch, [&](noscratch&, componentresult& rv, std::int32_t v) { rv = componentfragmentation(a, {v}); },
      [&](std::int32_t v, const componentresult& rv) {
        y.fput(v, 1, rv.k);
        y.fput(v, 2, rv.f);
        y.fput(v, 3, f > 0 && f < fragmissing && rv.f < fragmissing ? (rv.f - f) / f : fragmissing);
      },
      nullptr);
  return f;
}

double nodedwfragmentation(const tsmat& x, tsmat& y) {
  tadjlist a;
  arcsof(x, a);
  const double dw = dwfragmentation(a, {});
  eachnodeblock<double>(
      x.nr, newnoscratch, [&](noscratch&, double& dv, std::int32_t v) { dv = dwfragmentation(a, {v}); },
      [&](std::int32_t v, const double& dv) {
        y.fput(v, 1, dv);
        y.fput(v, 2, 1 - dw > 0 ? ((1 - dw) - (1 - dv)) / (1 - dw) : fragmissing);
      },
      nullptr);
  return dw;
}

}  // namespace vt
