#include "kernels/centrality/utnodelistcentrality.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/uematrix.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utevec.h"
#include "core/matrices/utevent.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubrandes.h"
#include "kernels/linalg/ueigenqr.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/linalg/unonsymeigen.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/linalg/usymeigen.h"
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
          if (bar) bar->setposition(last - last % 100);
        });
    if (!complete) return false;
    const double nn = n;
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

// A worker's distance search: levels (distance + 1, 0 unreached) and queue.
struct centralitylevels {
  std::vector<int32_t> lev, queue;
};

// v(ego) := the sum of score(d(ego, i), n) over the other nodes i (d = n
// when i is not reached), divided by divisor when it is not 0. One
// breadth-first search per node on every core; each writes its own entry.
template <class Score>
void centralitydistancescore(tsvec& v, const tnodelist& g, double divisor, Score score) {
  const int32_t n = std::max(g.nr, 0);
  v.allocsize(n, true);
  const packedarcs arcs = g.packed();
  struct nothing {};
  eachsourceblock<nothing>(
      n, nodesourceblock, [] { return std::make_unique<centralitylevels>(); }, [](nothing&) {},
      [&](centralitylevels& w, nothing&, int32_t ego) {
        w.lev.assign(static_cast<size_t>(n) + 1, 0);
        arcs.levels(ego, w.lev, w.queue);
        double sum = 0;
        const int32_t* lev = w.lev.data();
        for (int32_t i = 1; i <= n; ++i)
          if (i != ego) sum += score(lev[i] > 0 ? lev[i] - 1 : n, n);
        v.setvalue(ego, divisor != 0 ? sum / divisor : sum);
      },
      [](int32_t, int32_t, const nothing&) {});
}

// Changes every sign when more than n div 2 entries are negative.
void centralityorient(tsvec& v) {
  if (!v.mostlynegative()) return;
  for (int32_t i = 1; i <= v.n; ++i) v.setvalue(i, -v.getvalue(i));
}

double centralitygroupreach(const tevent& group, const tnodelist& g, int32_t k, bool normalise) {
  const int32_t n = std::max(g.nr, 0);
  tivec d;
  d.allocsize(n, true);
  g.getdistfromset(group, d);
  double count = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (d.getvalue(i) <= k) ++count;
  if (normalise && n > 1) count /= n - 1;
  return count;
}

}  // namespace

// ---- betweenness ----------------------------------------------------------------------

bool betweennessall(tsvec& result, const tnodelist& g, bool undirected, bool normalise, sys::progressmonitor* bar) {
  return centralitybetweenness(result, g, undirected, normalise, bar,
                               [](int32_t, const brandes<extended>&, int32_t, int32_t, extended&) { return true; });
}

void distweightedbetweenness(tsvec& result, const tnodelist& g, std::int32_t method, std::int32_t k, double beta,
                             bool undirected, bool normalise, sys::progressmonitor* bar) {
  if (method == 1) {
    centralitybetweenness(result, g, undirected, normalise, bar,
                          [beta](int32_t, const brandes<extended>& b, int32_t v, int32_t, extended& x) {
                            x = powerof(beta, b.dist(v));
                            return true;
                          });
  } else if (method == 2) {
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
  auto at = [&a, have](int32_t i) -> extended { return i <= have ? static_cast<extended>(a.getvalue(i)) : 0; };
  centralitybetweenness(result, g, undirected, normalise, bar,
                        [&](int32_t s, const brandes<extended>&, int32_t, int32_t w, extended& x) {
                          x = at(s) * at(w);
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

void walkcounts(tsvec& v, const tnodelist& g, std::int32_t k) {
  const int32_t n = std::max(g.nr, 0);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, 1);
  std::vector<float> u(static_cast<size_t>(n) + 1);
  for (int32_t step = 0; step < k; ++step) {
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

void inwalkcounts(tsvec& v, const tnodelist& g, std::int32_t k) {
  const int32_t n = std::max(g.nr, 0);
  arrayofsingle w(static_cast<size_t>(n) + 1, 1.0f);
  w[0] = 0;
  for (int32_t step = 0; step < k; ++step) w = g.getwtdindegree(w);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, w[static_cast<size_t>(i)]);
}

// ---- distance sums and reach ------------------------------------------------------------

void reversedistancesum(tsvec& v, const tnodelist& g, bool normalise) {
  const double n = std::max(g.nr, 0);
  centralitydistancescore(v, g, normalise && n >= 2 ? n * (n - 1) : 0,
                          [](int32_t d, int32_t nodes) { return d < nodes ? nodes - d : 0; });
}

void reciprocaldistancesum(tsvec& v, const tnodelist& g, bool normalise) {
  const double n = std::max(g.nr, 0);
  centralitydistancescore(v, g, normalise && n >= 2 ? n - 1 : 0,
                          [](int32_t d, int32_t nodes) { return d > 0 && d < nodes ? 1.0 / d : 0.0; });
}

void kstepreach(tsvec& v, const tnodelist& g, std::int32_t k, bool normalise) {
  const double n = std::max(g.nr, 0);
  centralitydistancescore(v, g, normalise && n > 1 ? n - 1 : 0,
                          [k](int32_t d, int32_t nodes) { return d <= k && d < nodes ? 1.0 : 0.0; });
}

void reversedistancesumin(tsvec& v, const tnodelist& g, bool normalise) {
  tnodelist t;
  t.transposeof(g);
  reversedistancesum(v, t, normalise);
}

void reciprocaldistancesumin(tsvec& v, const tnodelist& g, bool normalise) {
  tnodelist t;
  t.transposeof(g);
  reciprocaldistancesum(v, t, normalise);
}

void kstepreachin(tsvec& v, const tnodelist& g, std::int32_t k, bool normalise) {
  tnodelist t;
  t.transposeof(g);
  kstepreach(v, t, k, normalise);
}

double groupkstepreach(const tevent& group, const tnodelist& g, std::int32_t k, bool normalise) {
  return centralitygroupreach(group, g, k, normalise);
}

double groupkstepreachin(const tevent& group, const tnodelist& g, std::int32_t k, bool normalise) {
  tnodelist t;
  t.transposeof(g);
  return centralitygroupreach(group, t, k, normalise);
}

// ---- eigenvectors ---------------------------------------------------------------------------

void eigenvectorcentrality(tsvec& v, const tnodelist& g, double& eigenvalue, std::int32_t scaling) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  tsmat a;
  g.CopyToTmat(a, true);
  tevec d;
  int32_t count = 0;
  v.allocsize(n, true);
  if (n < 1 || !symeigen(a, d, count, true)) return;
  eigenvalue = static_cast<double>(d.getvalue(1));
  for (int32_t i = 1; i <= n; ++i) {
    double x = a.getvalue(i, 1);
    if (scaling == 1) x /= 0.707;
    v.setvalue(i, x);
  }
  centralityorient(v);
}

double nodelistbeta(const tnodelist& g) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  if (n < 1) return 0;
  ematrix a;
  if (a.allocsize(n, n) != 0) return 0;
  a.zerofill();
  for (int32_t i = 1; i <= n; ++i)
    if (const tivec* l = g.listof(i))
      for (int32_t k = 1; k <= l->n; ++k) {
        const int32_t x = l->cell[static_cast<size_t>(k)];
        if (x >= 1 && x <= n) a.setvalue(i, x, 1);
      }
  evector wr, wi;
  eigenvaluesqrext(a, wr, wi);
  extended lambda = -1E37L;
  for (int32_t i = 1; i <= n; ++i) lambda = std::max(lambda, wr.fget(i));
  return std::fabs(static_cast<double>(lambda)) <= 1E-7 ? 0.0 : static_cast<double>(0.995L / lambda);
}

void bonacichpower(tsvec& out, tsvec& in, const tnodelist& g, double& beta, bool normalise) {
  if (beta >= static_cast<double>(missingthreshold)) beta = nodelistbeta(g);
  tsmat a;
  g.CopyToTmat(a, false);
  if (!bonacichinverseboth(out, in, a, beta, nullptr)) return;
  centralityorient(out);
  centralityorient(in);
  if (normalise) {
    out.normalize(out.n);
    in.normalize(in.n);
  }
}

bool leftrighteigenvectors(tsvec& right, tsvec& left, const tnodelist& g, double& eigenvalue,
                           std::int32_t normalisation, std::string* failure) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  right.allocsize(n, true);
  left.allocsize(n, true);
  if (n < 1) {
    eigenvalue = static_cast<double>(missingvalue);
    return false;
  }
  const auto un = static_cast<size_t>(n);
  std::vector<double> a(un * un, 0.0);
  nonsymeigenresult evd;
  try {
    for (int32_t i = 1; i <= n; ++i)
      if (const tivec* l = g.listof(i))
        for (int32_t k = 1; k <= l->n; ++k) {
          const int32_t x = l->cell[static_cast<size_t>(k)];
          if (x >= 1 && x <= n) a[static_cast<size_t>(i - 1) * un + static_cast<size_t>(x - 1)] = 1.0;
        }
    if (!nonsymmetriceigen(a, n, 3, evd))
      throw std::runtime_error("Unable to compute directed (left,right) eigenvectors.");
  } catch (const std::exception& e) {
    // The reason too: an unconverged iteration, a refused matrix, or a
    // decomposition module that cannot be loaded.
    if (failure) *failure = std::string("Error in egetrightlefteigenvectors. ") + e.what();
    return false;
  }
  const std::vector<double>&wr = evd.wr, &wi = evd.wi;
  auto vr = [&evd](int32_t i, int32_t t) { return evd.vector(evd.right, i, t); };
  auto vl = [&evd](int32_t i, int32_t t) { return evd.vector(evd.left, i, t); };
  // The decomposition does not sort its eigenvalues: the leading one is the
  // one of largest real part, a real one before a complex pair of the same.
  const double scale = std::max(1.0, std::fabs(wr[0]));
  int32_t lead = 0;
  for (int32_t j = 1; j < n; ++j) {
    const double diff = wr[j] - wr[lead];
    if (diff > 1e-12 * scale || (diff > -1e-12 * scale && std::fabs(wi[j]) < std::fabs(wi[lead]))) lead = j;
  }
  bool real = std::fabs(wi[lead]) <= 1e-12 * scale;
  eigenvalue = real ? wr[lead] : static_cast<double>(missingvalue);
  // The decomposition scales its vectors its own way; unit length makes them
  // the symmetric eigenvector on symmetric data.
  double rr = 0, ll = 0;
  for (int32_t i = 0; i < n; ++i) {
    rr += vr(i, lead) * vr(i, lead);
    ll += vl(i, lead) * vl(i, lead);
  }
  rr = rr > 0 ? std::sqrt(rr) : 1;
  ll = ll > 0 ? std::sqrt(ll) : 1;
  for (int32_t i = 1; i <= n; ++i) {
    right.setvalue(i, vr(i - 1, lead) / rr);
    left.setvalue(i, vl(i - 1, lead) / ll);
  }
  centralityorient(right);
  centralityorient(left);
  if (normalisation == 1) {
    right.normalize(n);
    left.normalize(n);
  } else if (normalisation == 2 && real) {
    right.normalize(eigenvalue);
    left.normalize(eigenvalue);
  }
  return real;
}

}  // namespace vt
