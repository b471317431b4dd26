#include "kernels/centrality/ubetweenness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utdvec.h"
#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/centrality/ubrandes.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/progress.h"

namespace vt {

using std::int32_t;
using std::int64_t;
using std::size_t;

std::int64_t geodesiccubelimit = std::int64_t{4} << 30;

namespace {

// The node count of lists (the timat rows: count in element 0), n = g.nr.
int32_t nodesof(const int2way& lists, int32_t n) {
  return std::clamp<int32_t>(n, 0, std::max<int32_t>(static_cast<int32_t>(lists.size()) - 1, 0));
}

// Runs f and answers a failed allocation as false: the callers return it as
// their own status.
template <class F>
bool guarded(F f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Sources per block of the edge kernels: a block's partial holds a sum per
// arc, so blocks are larger than those of the node kernels.
constexpr int32_t arcsourceblock = 64;

// A block's partial sums of the edge kernels.
template <class Real>
struct arcpart {
  std::vector<Real> arcsum;
  std::vector<double> bet;
};

// The edge kernels' work: arc betweenness summed per arc in Real, node
// betweenness in bet (n + 1 entries). Shares are never rounded on the way:
// tied arcs must sum to the same value. False after a stop.
template <class Real>
bool edgework(const packedarcs& g, std::vector<Real>& arcsum, std::vector<double>& bet) {
  const int32_t n = g.n;
  arcsum.assign(g.head.size(), 0);
  bet.assign(static_cast<size_t>(n) + 1, 0);
  const bool stopped = !eachsourceblock<arcpart<Real>>(
      n, arcsourceblock, [&g] { return std::make_unique<brandes<Real, true>>(g); },
      [&](arcpart<Real>& p) {
        p.arcsum.assign(g.head.size(), 0);
        p.bet.assign(static_cast<size_t>(n) + 1, 0);
      },
      [](brandes<Real, true>& b, arcpart<Real>& p, int32_t s) {
        Real* acc = p.arcsum.data();
        double* bt = p.bet.data();
        b.search(s);
        b.accumulate(
            s,
            [acc](int32_t, int32_t, int32_t a, Real share) {
              acc[a] += share;
              return share;
            },
            [bt](int32_t w, Real d) { bt[w] += static_cast<double>(d); });
      },
      [&](int32_t, int32_t, const arcpart<Real>& p) {
        for (size_t a = 0; a < arcsum.size(); ++a) arcsum[a] += p.arcsum[a];
        for (size_t v = 0; v < bet.size(); ++v) bet[v] += p.bet[v];
      },
      true);
  return !stopped;
}

// e := the per-arc sums, arcs between the same pair added together. Cells
// of the float kinds, through their own setter.
template <class M, class Real>
void storearcs(const packedarcs& g, const std::vector<Real>& arcsum, M& e) {
  for (int32_t v = 1; v <= g.n; ++v)
    for (int32_t a = g.off[static_cast<size_t>(v)]; a < g.off[static_cast<size_t>(v) + 1]; ++a) {
      const int32_t w = g.head[static_cast<size_t>(a)];
      e.setvalue(v, w, static_cast<float>(static_cast<Real>(e.getvalue(v, w)) + arcsum[static_cast<size_t>(a)]));
    }
}

// A float matrix of at least n x n with sizes n x n, zero-filled.
bool sizesquare(smatrix& e, int32_t n) {
  if (e.allocnr < n || e.allocnc < n) {
    if (e.allocsize(n, n) != 0) return false;
  } else {
    e.setsize(n, n);
  }
  e.zerofill();
  return true;
}

// The node table: column 1 raw (halved for symmetric data), column 2 the
// percentage of (n - 1)(n - 2), not halved.
bool filltable(smatrix& table, const std::vector<double>& bet, int32_t n, bool sym) {
  if (table.allocnr < n || table.allocnc < 2) {
    if (table.allocsize(n, 2) != 0) return false;
  } else {
    table.setsize(n, 2);
  }
  const double pairs = (static_cast<double>(n) - 1) * (static_cast<double>(n) - 2);
  for (int32_t i = 1; i <= n; ++i) {
    const double b = bet[static_cast<size_t>(i)];
    table.setvalue(i, 1, static_cast<float>(sym ? b / 2 : b));
    table.setvalue(i, 2, pairs > 0 ? static_cast<float>(100 * b / pairs) : static_cast<float>(missingvalue));
  }
  return true;
}

bool ensurevec(tvec& v, int32_t n) {
  if (v.getallocn() < n) return v.allocsize(n, true);
  v.n = n;
  return true;
}

}  // namespace

// ---- node and edge betweenness -------------------------------------------------------

bool nodebetweennesskernel(const int2way& lists, std::vector<double>& bet, int32_t n) {
  n = nodesof(lists, n);
  bet.assign(static_cast<size_t>(n) + 1, 0);
  packedarcs g;
  g.fromrows(lists, n, false);
  const size_t size = bet.size();
  const bool stopped = !eachsourceblock<std::vector<double>>(
      n, nodesourceblock, [&g] { return std::make_unique<brandes<double>>(g); },
      [size](std::vector<double>& p) { p.assign(size, 0); },
      [](brandes<double>& b, std::vector<double>& p, int32_t s) {
        b.search(s);
        b.accumulatenodes(s, p.data());
      },
      [&bet](int32_t, int32_t, const std::vector<double>& p) {
        for (size_t v = 0; v < p.size(); ++v) bet[v] += p[v];
      },
      true);
  return !stopped;
}

bool edgebetweennesskernel(const int2way& lists, smatrix& e, std::vector<double>& bet, int32_t n) {
  n = nodesof(lists, n);
  if (!sizesquare(e, n)) return false;
  packedarcs g;
  g.fromrows(lists, n, true);
  std::vector<extended> arcsum;
  const bool complete = edgework(g, arcsum, bet);
  storearcs(g, arcsum, e);
  return complete;
}

bool edgebetweennessmatrix(const tadjlist& g, tsmat& e, tdvec& bet) {
  const int32_t n = nodesof(adjacencyrows(g), g.nr);
  if (e.allocnr < n || e.allocnc < n) {
    if (!e.allocsize(n, n)) return false;
  }
  if (!ensurevec(bet, n)) return false;
  e.zerofill(true);
  packedarcs f;
  f.fromrows(adjacencyrows(g), n, true);
  std::vector<double> arcsum, b;
  const bool complete = edgework(f, arcsum, b);
  storearcs(f, arcsum, e);
  for (int32_t i = 1; i <= n; ++i) bet.setvalue(i, b[static_cast<size_t>(i)]);
  return complete;
}

bool nodebetweenness(const simatrix& m, smatrix& table) {
  int2way lists;
  bool sym = false;
  std::vector<double> bet;
  const int32_t n = std::max(m.nr, 0);
  bool complete = false;
  return guarded([&] {
           buildsineighborlists(m, lists, sym, 0);
           complete = nodebetweennesskernel(lists, bet, n);
         }) &&
         filltable(table, bet, n, sym) && complete;
}

bool edgebetweenness(const simatrix& m, smatrix& e, smatrix& table) {
  int2way lists;
  bool sym = false;
  std::vector<double> bet;
  const int32_t n = std::max(m.nr, 0);
  bool complete = false;
  return sizesquare(e, n) && guarded([&] {
           buildsineighborlists(m, lists, sym, 0);
           complete = edgebetweennesskernel(lists, e, bet, n);
         }) &&
         filltable(table, bet, n, sym) && complete;
}

bool edgebetweennesstables(const simatrix& m, smatrix& e, smatrix& table) {
  const int32_t n = std::max(m.nr, 0);
  tadjlist g;
  bool sym = false, copied = false, complete = false;
  tsmat t;
  tdvec bet;
  if (!guarded([&] { copied = g.copyfromsimatrix(m, sym, 0); }) || !copied || !t.allocsize(n, n) ||
      !bet.allocsize(n, true) || !sizesquare(e, n))
    return false;
  if (!guarded([&] { complete = edgebetweennessmatrix(g, t, bet); })) return false;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) e.setvalue(i, j, t.getvalue(i, j));
  std::vector<double> b(static_cast<size_t>(n) + 1, 0);
  for (int32_t i = 1; i <= n; ++i) b[static_cast<size_t>(i)] = bet.getvalue(i);
  return filltable(table, b, n, sym) && complete;
}

bool arcbetweenness(const packedarcs& g, std::vector<double>& arcsum) {
  std::vector<double> bet;
  return edgework(g, arcsum, bet);
}

// ---- proximal betweenness and distance sums --------------------------------------------

bool proximalbetweenness(tsvec& result, const tadjlist& g) {
  const int32_t n = nodesof(adjacencyrows(g), g.nr);
  if (!ensurevec(result, n)) return false;
  std::vector<double> sum(static_cast<size_t>(n) + 1, 0);
  packedarcs f;
  bool complete = false;
  if (!guarded([&] {
        f.fromrows(adjacencyrows(g), n, false);
        const size_t size = sum.size();
        complete = eachsourceblock<std::vector<double>>(
            n, nodesourceblock, [&f] { return std::make_unique<brandes<double>>(f); },
            [size](std::vector<double>& p) { p.assign(size, 0); },
            [](brandes<double>& b, std::vector<double>& p, int32_t s) {
              b.search(s);
              // A predecessor v of w other than the source is the last
              // intermediary of the shortest paths from s to w through it:
              // sigma(v) / sigma(w) of them.
              b.accumulate(
                  s,
                  [&](int32_t v, int32_t w, int32_t, double share) {
                    if (v != s) p[static_cast<size_t>(v)] += b.sigma(v) / b.sigma(w);
                    return share;
                  },
                  [](int32_t, double) {});
            },
            [&sum](int32_t, int32_t, const std::vector<double>& p) {
              for (size_t v = 0; v < p.size(); ++v) sum[v] += p[v];
            },
            true);
      }) ||
      !complete)
    return false;
  for (int32_t i = 1; i <= n; ++i) result.setvalue(i, sum[static_cast<size_t>(i)]);
  return true;
}

bool betweennessanddistancesums(const tadjlist& g, tsvec& bet, tsvec& far, tvec& rcl, sys::progressmonitor* bar,
                                float unreached) {
  const int32_t n = nodesof(adjacencyrows(g), g.nr);
  if (!ensurevec(bet, n) || !ensurevec(far, n) || !ensurevec(rcl, n)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    bet.setvalue(i, 0);
    far.setvalue(i, 0);
    rcl.fput(i, 0, 0);
  }
  if (bar) bar->setposition(0);
  std::vector<double> b(static_cast<size_t>(n) + 1, 0);
  // Each source's two sums, kept by source until its block is combined.
  std::vector<double> fars(static_cast<size_t>(n) + 1, 0), rcls(static_cast<size_t>(n) + 1, 0);
  packedarcs f;
  bool complete = false;
  const bool allocated = guarded([&] {
    f.fromrows(adjacencyrows(g), n, false);
    const size_t size = b.size();
    complete = eachsourceblock<std::vector<double>>(
        n, nodesourceblock, [&f] { return std::make_unique<brandes<double>>(f); },
        [size](std::vector<double>& p) { p.assign(size, 0); },
        [&](brandes<double>& run, std::vector<double>& p, int32_t s) {
          run.search(s);
          run.accumulatenodes(s, p.data());
          // Nodes not reached keep dist -1 and are not in the search's order.
          const int32_t r = run.reached();
          double d = static_cast<double>(n - r) * unreached, rc = 0;
          for (int32_t k = 1; k < r; ++k) {
            const int32_t t = run.node(k);
            d += run.dist(t);
            rc += 1.0 / run.dist(t);
          }
          fars[static_cast<size_t>(s)] = d;
          rcls[static_cast<size_t>(s)] = rc;
        },
        [&](int32_t first, int32_t last, const std::vector<double>& p) {
          for (size_t v = 0; v < p.size(); ++v) b[v] += p[v];
          for (int32_t s = first; s <= last; ++s) {
            far.setvalue(s, fars[static_cast<size_t>(s)]);
            rcl.fput(s, rcls[static_cast<size_t>(s)], 0);
            if (bar && s % 500 == 0) bar->setposition(s);
          }
        },
        true);
    if (!complete) return;
    for (int32_t i = 1; i <= n; ++i) bet.setvalue(i, b[static_cast<size_t>(i)]);
  });
  if (bar) bar->setposition(n);
  return allocated && complete;
}

// ---- geodesic counts and the geodesic cube ------------------------------------------------

bool geodesiccounts(const tadjlist& g, geodesictable& t) {
  const int32_t n = nodesof(adjacencyrows(g), g.nr);
  return guarded([&] {
    const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
    t.n = 0;
    t.dist.assign(cells, -1);
    t.count.assign(cells, 0);
    t.n = n;
    packedarcs f;
    f.fromrows(adjacencyrows(g), n, false);
    // Each source fills its own row: nothing to combine.
    struct nothing {};
    if (!eachsourceblock<nothing>(
            n, nodesourceblock, [&f] { return std::make_unique<brandes<double>>(f); }, [](nothing&) {},
            [&t, n](brandes<double>& b, nothing&, int32_t i) {
              b.search(i);
              const size_t row = static_cast<size_t>(i - 1) * static_cast<size_t>(n);
              for (int32_t k = 0; k < b.reached(); ++k) {
                const int32_t j = b.node(k);
                t.dist[row + static_cast<size_t>(j - 1)] = b.dist(j);
                t.count[row + static_cast<size_t>(j - 1)] = b.sigma(j);
              }
            },
            [](int32_t, int32_t, const nothing&) {}, true))
      throw std::length_error("stopped");  // false, as for a table that cannot be had
  });
}

void geodesiccounts(const tadjlist& g, timat& dist, tmat& count) {
  geodesictable t;
  if (!geodesiccounts(g, t)) return;
  const int32_t n = t.n;
  if (dist.allocnr < n || dist.allocnc < n || count.allocnr < n || count.allocnc < n) return;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      dist.setvalue(i, j, t.distance(i, j));
      count.fput(i, j, t.geodesics(i, j));
    }
}

bool geodesiccube(const tadjlist& g, tsmat3& cube, std::string* refusal) {
  const int32_t n = nodesof(adjacencyrows(g), g.nr);
  // n^3 cells of 4 bytes: refused before anything is allocated when past
  // the limit or the 64-bit range.
  const long double bytes = static_cast<long double>(n) * n * n * static_cast<long double>(sizeof(float));
  if (bytes > static_cast<long double>(geodesiccubelimit) ||
      bytes > static_cast<long double>(std::numeric_limits<int64_t>::max())) {
    const std::string s = std::to_string(n);
    if (refusal)
      *refusal = "ERROR: Cannot build the geodesic cube of " + s + " nodes: its " + s + " x " + s + " x " + s +
                 " cells need more than " + std::to_string(geodesiccubelimit) + " bytes.";
    return false;
  }
  geodesictable t;
  if (!cube.allocate(n, n, n, true, true)) return false;
  cube.zerofill(true);
  if (!geodesiccounts(g, t)) return false;
  if (g.rdvn.hasval(0)) {
    cube.rdvn.copy(g.rdvn);
    cube.mdvn.copy(g.rdvn);
  }
  if (g.cdvn.hasval(0)) cube.cdvn.copy(g.cdvn);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const int32_t dji = t.distance(j, i);
      if (dji < 0) continue;
      const double cji = t.geodesics(j, i);
      float* row = cube.levelrow(i, j);
      for (int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        const int32_t djk = t.distance(j, k), dik = t.distance(i, k);
        if (djk > 1 && dik >= 0 && dji + dik == djk)
          row[k - 1] = static_cast<float>(cji * t.geodesics(i, k) / t.geodesics(j, k));
      }
    }
  return true;
}

// ---- node lists ----------------------------------------------------------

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

template <class Weight>
bool centralitybetweenness(tsvec& result, const tnodelist& g, bool undirected, bool normalise,
                           sys::progressmonitor* bar, Weight weight) {
  const int32_t n = std::max(g.nr, 0);
  bool complete = false;
  const bool allocated = guarded([&] {
    if (!result.allocsize(n, true)) return;
    packedarcs f;
    centralitypack(g, f);
    std::vector<double> sum(static_cast<size_t>(n) + 1, 0);
    const size_t size = sum.size();
    if (bar) bar->setposition(0);
    // Sources in fixed blocks on every core, each block's sums added in
    // block order: the same scores whatever the number of threads.
    complete = eachsourceblock<std::vector<double>>(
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
          if (bar) bar->setposition(last - last % 100);
        });
    if (!complete) return;
    const double nn = n;
    const double pairs = undirected ? (nn * nn + 2 - 3 * nn) / 2 : (nn - 1) * (nn - 2);
    for (int32_t i = 1; i <= n; ++i) {
      double x = sum[static_cast<size_t>(i)];
      if (undirected) x /= 2;
      if (normalise && pairs > 0) x /= pairs;
      result.setvalue(i, x);
    }
    if (bar) bar->setposition(0);
  });
  return allocated && complete;
}

}  // namespace

bool betweennessall(tsvec& result, const tnodelist& g, bool undirected, bool normalise, sys::progressmonitor* bar) {
  return centralitybetweenness(result, g, undirected, normalise, bar,
                               [](int32_t, const brandes<extended>&, int32_t, int32_t, extended&) { return true; });
}

bool distweightedbetweenness(tsvec& result, const tnodelist& g, std::int32_t method, std::int32_t k, double beta,
                             bool undirected, bool normalise, sys::progressmonitor* bar) {
  if (method == 1) {
    return centralitybetweenness(result, g, undirected, normalise, bar,
                                 [beta](int32_t, const brandes<extended>& b, int32_t v, int32_t, extended& x) {
                                   x = powerof(beta, b.dist(v));
                                   return true;
                                 });
  }
  if (method == 2) {
    return centralitybetweenness(
        result, g, undirected, normalise, bar,
        [k](int32_t, const brandes<extended>& b, int32_t v, int32_t, extended&) { return b.dist(v) < k; });
  }
  return betweennessall(result, g, undirected, normalise, bar);
}

bool attribweightedbetweenness(tsvec& result, const tnodelist& g, const tsvec& a, std::int32_t product, bool undirected,
                               bool normalise, sys::progressmonitor* bar) {
  const int32_t have = a.n;
  auto at = [&a, have](int32_t i) -> extended { return i <= have ? static_cast<extended>(a.getvalue(i)) : 0; };
  return centralitybetweenness(result, g, undirected, normalise, bar,
                               [&](int32_t s, const brandes<extended>&, int32_t, int32_t w, extended& x) {
                                 x = at(s) * at(w);
                                 if (product == 1 && x > 0) x = std::sqrt(x);
                                 return true;
                               });
}

}  // namespace vt
