#include "kernels/centrality/reach.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/matrices/utevent.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

namespace {

using std::int32_t;
using std::size_t;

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

}  // namespace vt
