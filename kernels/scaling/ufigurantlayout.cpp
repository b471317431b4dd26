/*
 * Turns a network into a 2-D picture in two stages: breadth-first searches fill a matrix of step
 * counts, then an iterative search fits city-block distances to it. figurantlayout drives the
 * second stage: figurantstart places the actors, then figurantmove and figurantgradient alternate
 * while figurantkeepbest records improvements. The matrix must be filled before the layout reads
 * it. The parallel loops need no locks, because each row writes only its own cells.
 */
#include "kernels/scaling/ufigurantlayout.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/usimatrix.h"
#include "kernels/graphs/ugraphsearch.h"
#include "platform/system/parallel.h"

namespace vt {

namespace {

constexpr double figurantstep = 0.1;
// Serves twice: as the change in stress that ends the search and in the push between coincident
// points, so changing it affects both.
constexpr double figuranttolerance = 0.001;
constexpr double figurantnearzero = 1E-7;
constexpr double figurantreplacement = 0.01;
// Rows per block of work: fixed, so the blocks do not depend on the threads.
constexpr std::int64_t figurantblockrows = 64;

std::size_t figurantat(std::int32_t i, std::int32_t j, std::int32_t n) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

}  // namespace

void figurantdistances(const simatrix& net, std::vector<float>& d) {
  const std::int32_t n = std::min(net.nr, net.nc);
  // The ties of either direction, each list ascending without repeats.
  packedarcs g;
  // Each tie goes in both ways, which makes the search undirected. A mutual tie therefore enters
  // its arcs twice, and sortunique removes the repeats.
  g.build(n, [&](auto arc) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int16_t* r = net.row(i);
      for (std::int32_t j = 1; j <= n; ++j)
        if (i != j && r[j - 1] > 0) {
          arc(i, j);
          arc(j, i);
        }
    }
  });
  g.sortunique();
  // Unreached cells keep n, which no path of n actors reaches.
  const auto unreached = static_cast<float>(n);
  d.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), unreached);
  sys::blockrunner runner(sys::blockcount(n, figurantblockrows));
  // One queue per worker, reused across its blocks. An actor is queued only when its cell is first
  // filled, so n entries are enough.
  std::vector<std::vector<std::int32_t>> queues(static_cast<std::size_t>(runner.workers()));
  runner.run(
      [&](std::int64_t block, int worker, int) {
        std::vector<std::int32_t>& queue = queues[static_cast<std::size_t>(worker)];
        queue.resize(static_cast<std::size_t>(n));
        const auto first = static_cast<std::int32_t>(block * figurantblockrows);
        const std::int32_t last = std::min<std::int32_t>(n, first + static_cast<std::int32_t>(figurantblockrows));
        for (std::int32_t s = first; s < last; ++s) {
          float* row = d.data() + figurantat(s, 0, n);
          row[s] = 0;
          queue[0] = s;
          for (std::int32_t h = 0, t = 1; h < t; ++h) {
            const std::int32_t v = queue[static_cast<std::size_t>(h)];
            for (const std::int32_t* a = g.begin(v + 1); a != g.end(v + 1); ++a) {
              const std::int32_t w = *a - 1;  // rows of d count from 0
              if (row[w] != unreached || w == s) continue;
              // Actors leave the queue in order of distance, so the first value written is the
              // shortest: a ring of four gives 0, 1, 2, 1 from its first actor.
              row[w] = row[v] + 1;
              queue[static_cast<std::size_t>(t++)] = w;
            }
          }
        }
      },
      [](std::int64_t, int) {});
}

void figurantstart(const std::vector<float>& d, std::int32_t n, std::vector<float>& c) {
  c.assign(static_cast<std::size_t>(n) * 2, 0.0f);
  if (n < 2) return;
  auto D = [&](std::int32_t i, std::int32_t j) { return static_cast<double>(d[figurantat(i, j, n)]); };
  std::int32_t a = 0, b = 1;
  double best = -1E37;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j)
      if (D(i, j) > best) {
        best = D(i, j);
        a = i;
        b = j;
      }
  // Later lines divide by B, so a largest distance of 0 is replaced by 1.
  const double B = D(a, b) > 0 ? D(a, b) : 1;
  c[figurantat(b, 0, 2)] = static_cast<float>(B);
  std::int32_t third = 0;
  double excess = -1E37;
  for (std::int32_t k = 0; k < n; ++k) {
    if (k == a || k == b) continue;
    const double e = D(k, a) + D(k, b) - D(a, b);
    if (e > excess) {
      excess = e;
      third = k;
    }
  }
  if (n >= 3) {
    // With distances 3 and 3 to a pair that is 4 apart, the excess is 2, x is 3 - 1 = 2 and y is
    // sqrt(9 - 4), about 2.236.
    const double x = D(a, third) - excess / 2;
    c[figurantat(third, 0, 2)] = static_cast<float>(x);
    c[figurantat(third, 1, 2)] = static_cast<float>(std::sqrt(std::fabs(D(a, third) * D(a, third) - x * x)));
    const double xc = c[figurantat(third, 0, 2)], yc = c[figurantat(third, 1, 2)];
    for (std::int32_t k = 0; k < n; ++k) {
      if (k == a || k == b || k == third) continue;
      // The law of cosines gives x from the distances to a and b: 1 and 3 with B = 4 give (1 - 9 +
      // 16) / 8 = 1. The fabs below keeps the root real when the distances fit no triangle.
      const double x2 = (D(a, k) * D(a, k) - D(b, k) * D(b, k) + B * B) / (2 * B);
      double y = std::sqrt(std::fabs(D(a, k) * D(a, k) - x2 * x2));
      if ((x2 - xc) * (x2 - xc) + yc * yc < D(third, k) * D(third, k)) y = -y;
      c[figurantat(k, 0, 2)] = static_cast<float>(x2);
      c[figurantat(k, 1, 2)] = static_cast<float>(y);
    }
  }
  for (std::int32_t k = 0; k < n; ++k)
    c[figurantat(k, 0, 2)] = static_cast<float>(static_cast<double>(c[figurantat(k, 0, 2)]) - B / 2);
}

void figurantmove(const std::vector<float>& c, const std::vector<float>& g, std::vector<float>& x) {
  x.resize(c.size());
  for (std::size_t k = 0; k < c.size(); ++k)
    x[k] = static_cast<float>(static_cast<double>(c[k]) + figurantstep * static_cast<double>(g[k]));
}

// Each pair is computed twice, once from either end, so that no row writes another's cells. The
// smaller index is i both times, so both ends read the same cell of d and get opposite forces.
double figurantgradient(const std::vector<float>& d, std::int32_t n, const std::vector<float>& x,
                        std::vector<float>& g) {
  g.assign(static_cast<std::size_t>(n) * 2, 0.0f);
  // Each row's sums over its later partners, added up in row order below.
  std::vector<double> rowt(static_cast<std::size_t>(n), 0.0), rowq(static_cast<std::size_t>(n), 0.0);
  sys::blockrunner runner(sys::blockcount(n, figurantblockrows));
  runner.run(
      [&](std::int64_t block, int, int) {
        const auto first = static_cast<std::int32_t>(block * figurantblockrows);
        const std::int32_t last = std::min<std::int32_t>(n, first + static_cast<std::int32_t>(figurantblockrows));
        for (std::int32_t r = first; r < last; ++r) {
          // The pairs touch row r in the order of the pair loop over i < j:
          // first as j (partners p < r, added), then as i (p > r, subtracted).
          float g0 = 0, g1 = 0;
          double t_sum = 0, q_sum = 0;
          const double xr0 = x[figurantat(r, 0, 2)], xr1 = x[figurantat(r, 1, 2)];
          // g0 and g1 are rounded to float after each addition, so another order of p could change
          // the result.
          for (std::int32_t p = 0; p < n; ++p) {
            if (p == r) continue;
            const bool later = p > r;
            const std::int32_t i = later ? r : p, j = later ? p : r;
            const double xp0 = x[figurantat(p, 0, 2)], xp1 = x[figurantat(p, 1, 2)];
            const double xi0 = later ? xr0 : xp0, xi1 = later ? xr1 : xp1;
            const double xj0 = later ? xp0 : xr0, xj1 = later ? xp1 : xr1;
            const double t = std::fabs(xi0 - xj0) + std::fabs(xi1 - xj1);
            const double dd = d[figurantat(i, j, n)];
            if (t < figurantnearzero && dd > 0) {
              // Coincident points give no direction, so both coordinates get the same push: for dd
              // = 2 it is 1.999, subtracted for the smaller index and added for the larger.
              const double a = (dd / figuranttolerance - 1) * figuranttolerance;
              g0 = static_cast<float>(later ? g0 - a : g0 + a);
              g1 = static_cast<float>(later ? g1 - a : g1 + a);
            } else {
              const double tt = t < figurantnearzero ? figurantreplacement : t;
              // Positive along an axis means that j lies ahead of i and the two are too close, or
              // the reverse of both: with t = 1, dd = 3 and a difference of 1, i gets -2 and j +2.
              const double f0 = (dd / tt - 1) * (xj0 - xi0), f1 = (dd / tt - 1) * (xj1 - xi1);
              g0 = static_cast<float>(later ? g0 - f0 : g0 + f0);
              g1 = static_cast<float>(later ? g1 - f1 : g1 + f1);
            }
            if (later) {
              t_sum += t;
              q_sum += (t - dd) * (t - dd);
            }
          }
          g[figurantat(r, 0, 2)] = g0;
          g[figurantat(r, 1, 2)] = g1;
          rowt[static_cast<std::size_t>(r)] = t_sum;
          rowq[static_cast<std::size_t>(r)] = q_sum;
        }
      },
      [](std::int64_t, int) {});
  double t = 0, q = 0;
  for (std::int32_t r = 0; r < n; ++r) {
    t += rowt[static_cast<std::size_t>(r)];
    q += rowq[static_cast<std::size_t>(r)];
  }
  // A trial that ran off to infinity has no stress (NaN), so it is never kept.
  return t == 0 ? 0 : std::sqrt(q / t);
}

void figurantkeepbest(const std::vector<float>& x, std::vector<float>& c) { c = x; }

figurantrun figurantlayout(const std::vector<float>& d, std::int32_t n, std::vector<float>& c) {
  figurantrun run;
  figurantstart(d, n, c);
  if (n < 3) {
    // One actor at the origin, two on a line: their distance is met exactly.
    run.stress = 0;
    return run;
  }
  std::vector<float> x, g(static_cast<std::size_t>(n) * 2, 0.0f);
  const std::int32_t limit = figurantsteplimit(n);
  for (std::int32_t t = 1;; ++t) {
    // g is zero on the first pass, so the first trial is the start itself. Later trials leave from
    // the best configuration, using the last displacement even if its trial was rejected.
    figurantmove(c, g, x);
    const double s = figurantgradient(d, n, x, g);
    const double change = s - run.stress;
    run.steps = t;
    if (change < 0) {
      figurantkeepbest(x, c);
      run.stress = s;
    }
    // A small change in either direction ends the search, after any improvement has been kept:
    // going from 0.5000 to 0.4995 is kept, then the loop stops.
    if (t >= limit || std::fabs(change) < figuranttolerance) break;
  }
  return run;
}

}  // namespace vt
