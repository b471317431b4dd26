/*
 * Scores nodes by shortest-path betweenness, degrees and walk counts. The betweenness entry points
 * differ only in the weight they hand to one template, which packs the lists, searches from each
 * source in parallel blocks, adds up the dependencies and scales them. Success shows in
 * statuscode, which stays 1 until the scores are written. The degree and walk routines work on the
 * lists directly and do not set it themselves.
 */
#include "kernels/centrality/utnodelistcentrality.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubrandes.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

using std::int32_t;
using std::size_t;

// The arcs among nodes 1..nr packed for the searches. A list holding node 0
// breaks the lists' own rule: the command stops with the reason.
void centralitypack(const tnodelist& g, packedarcs& f) {
  const int32_t n = std::max(g.nr, 0);
  bool zero = false;
  f.build(
      n,
      [&](auto arc) {
        for (int32_t v = 1; v <= n; ++v)
          if (const tivec* l = g.listof(v))
            for (int32_t k = 1; k <= l->n; ++k) {
              // Zero only raises a flag here and is reported once build has returned; other
              // entries outside 1..n are dropped without notice.
              const int32_t x = l->cell[static_cast<size_t>(k)];
              if (x == 0) zero = true;
              else if (x >= 1 && x <= n) arc(v, x);
            }
      },
      false);
  if (zero) throw efailure("can't be!");
}

// The shared frame of the betweenness routines: per source the search, then
// the accumulation with weight(s, search, v, w, x) in place of the 1 of each
// share; halving and normalisation; the scores into result.
// A worker's betweenness search.
struct centralitysearch {
  explicit centralitysearch(const packedarcs& f) : b(f) {}
  brandes<extended> b;
};

// weight sees an arc v to t on a shortest path from s: x left alone counts 1, a new x replaces it,
// and false drops the share. Workers call it at the same time, so it may read shared data but must
// not write it.
template <class Weight>
bool centralitybetweenness(tsvec& result, const tnodelist& g, bool undirected, bool normalise,
                           sys::progressmonitor* bar, Weight weight) {
  statuscode = 1;
  const int32_t n = std::max(g.nr, 0);
  try {
    if (!result.allocsize(n, true)) return false;
    packedarcs f;
    centralitypack(g, f);
    std::vector<double> sum(static_cast<size_t>(n) + 1, 0);
    const size_t size = sum.size();
    if (bar) bar->setposition(0);
    // Sources in fixed blocks on every core, each block's sums added in
    // block order: the same scores whatever the number of threads.
    const bool complete = eachsourceblock<std::vector<double>>(
        n, nodesourceblock, [&f] { return std::make_unique<centralitysearch>(f); },
        [size](std::vector<double>& p) { p.assign(size, 0); },
        [&weight](centralitysearch& w, std::vector<double>& p, int32_t s) {
          brandes<extended>& b = w.b;
          b.search(s);
          b.accumulateweighted(
              s, [&](int32_t v, int32_t t, extended& x) { return weight(s, b, v, t, x); },
              [&p](int32_t t, extended d) { p[static_cast<size_t>(t)] += static_cast<double>(d); });
        },
        [&](int32_t, int32_t last, const std::vector<double>& p) {
          for (size_t v = 0; v < size; ++v) sum[v] += p[v];
          // Rounded down to a hundred: a block ending at source 250 shows 200.
          if (bar) bar->setposition(last - last % 100);
        });
    if (!complete) return false;
    const double nn = n;
    // Both are (n - 1)(n - 2), halved when undirected, and taken in doubles so that n * n cannot
    // overflow an int. In an undirected star of 5 nodes, arcs listed both ways, the centre
    // collects 4 * 3 = 12, halved to 6, over 6 pairs: 1.
    const double pairs = undirected ? (nn * nn + 2 - 3 * nn) / 2 : (nn - 1) * (nn - 2);
    for (int32_t i = 1; i <= n; ++i) {
      double x = sum[static_cast<size_t>(i)];
      if (undirected) x /= 2;
      if (normalise && pairs > 0) x /= pairs;
      result.setvalue(i, x);
    }
    if (bar) bar->setposition(0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  statuscode = 0;
  return true;
}

}  // namespace

// ---- betweenness ----------------------------------------------------------------------

bool betweennessall(tsvec& result, const tnodelist& g, bool undirected, bool normalise, sys::progressmonitor* bar) {
  return centralitybetweenness(result, g, undirected, normalise, bar,
                               [](int32_t, const brandes<extended>&, int32_t, int32_t, extended&) { return true; });
}

// The template's bool is dropped, so statuscode is the caller's sign of failure. A method other
// than 1 or 2 gives plain betweenness.
void distweightedbetweenness(tsvec& result, const tnodelist& g, std::int32_t method, std::int32_t k, double beta,
                             bool undirected, bool normalise, sys::progressmonitor* bar) {
  if (method == 1) {
    centralitybetweenness(result, g, undirected, normalise, bar,
                          [beta](int32_t, const brandes<extended>& b, int32_t v, int32_t, extended& x) {
                            // v comes just before the target w, so dist(v) is d(s, w) - 1: with
                            // beta 0.5 a target 3 arcs away counts 0.25.
                            x = powerof(beta, b.dist(v));
                            return true;
                          });
  } else if (method == 2) {
    // dist(v) < k admits targets up to k arcs away: with k = 2, a target at distance 3 has v at 2
    // and is dropped.
    centralitybetweenness(
        result, g, undirected, normalise, bar,
        [k](int32_t, const brandes<extended>& b, int32_t v, int32_t, extended&) { return b.dist(v) < k; });
  } else {
    betweennessall(result, g, undirected, normalise, bar);
  }
}

void attribweightedbetweenness(tsvec& result, const tnodelist& g, const tsvec& a, std::int32_t product, bool undirected,
                               bool normalise, sys::progressmonitor* bar) {
  const int32_t have = a.n;
  // Nodes beyond the end of a count as 0, which removes their pairs from the scores.
  auto at = [&a, have](int32_t i) -> extended { return i <= have ? static_cast<extended>(a.getvalue(i)) : 0; };
  centralitybetweenness(result, g, undirected, normalise, bar,
                        [&](int32_t s, const brandes<extended>&, int32_t, int32_t w, extended& x) {
                          x = at(s) * at(w);
                          // Only a positive product takes the root: 4 x 9 gives 6, while -4 x 9
                          // stays -36.
                          if (product == 1 && x > 0) x = std::sqrt(x);
                          return true;
                        });
}

// ---- degrees and walks ------------------------------------------------------------------

void outdegreevector(tsvec& v, const tnodelist& g) {
  const int32_t n = std::max(g.nr, 0);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, g.getnumalters(i));
}

void indegreevector(tsvec& v, const tnodelist& g) {
  v.allocsize(std::max(g.nr, 0), true);
  g.getindegree(v);
}

// Each step replaces a node's count by the sum of the counts of the nodes it lists. On 1 -> 2 -> 3
// the ones become 1, 1, 0 and then 1, 0, 0.
void walkcounts(tsvec& v, const tnodelist& g, std::int32_t k) {
  const int32_t n = std::max(g.nr, 0);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, 1);
  std::vector<float> u(static_cast<size_t>(n) + 1);
  for (int32_t step = 0; step < k; ++step) {
    // The sums must use the counts of the step before; reading v directly would mix in nodes
    // already updated.
    for (int32_t i = 1; i <= n; ++i) u[static_cast<size_t>(i)] = static_cast<float>(v.getvalue(i));
    for (int32_t j = 1; j <= n; ++j) {
      double s = 0;
      if (const tivec* l = g.listof(j))
        for (int32_t p = 1; p <= l->n; ++p) {
          const int32_t x = l->cell[static_cast<size_t>(p)];
          if (x >= 1 && x <= n) s += u[static_cast<size_t>(x)];
        }
      v.setvalue(j, s);
    }
  }
}

// Runs the recurrence along incoming arcs, through getwtdindegree: ones on 1 -> 2 -> 3 become 0,
// 1, 1 and then 0, 0, 1.
void inwalkcounts(tsvec& v, const tnodelist& g, std::int32_t k) {
  const int32_t n = std::max(g.nr, 0);
  arrayofsingle w(static_cast<size_t>(n) + 1, 1.0f);
  w[0] = 0;
  for (int32_t step = 0; step < k; ++step) w = g.getwtdindegree(w);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, w[static_cast<size_t>(i)]);
}

}  // namespace vt
