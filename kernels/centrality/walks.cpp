/*
 * Counts arcs and walks per node from the adjacency lists. Outgoing walks are built by summing
 * over each node's own list, incoming ones by feeding the last result back into getwtdindegree;
 * both start from ones and add one arc per step.
 */
#include "kernels/centrality/walks.h"

#include <algorithm>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

using std::int32_t;
using std::size_t;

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
    // u freezes the counts of the last step, since v is overwritten node by node below.
    for (int32_t i = 1; i <= n; ++i) u[static_cast<size_t>(i)] = static_cast<float>(v.getvalue(i));
    for (int32_t j = 1; j <= n; ++j) {
      double s = 0;
      if (const tivec* l = g.listof(j))
        for (int32_t p = 1; p <= l->n; ++p) {
          const int32_t x = l->cell[static_cast<size_t>(p)];
          // A node listed twice is added twice, so parallel arcs make separate walks.
          if (x >= 1 && x <= n) s += u[static_cast<size_t>(x)];
        }
      v.setvalue(j, s);
    }
  }
}

void inwalkcounts(tsvec& v, const tnodelist& g, std::int32_t k) {
  const int32_t n = std::max(g.nr, 0);
  arrayofsingle w(static_cast<size_t>(n) + 1, 1.0f);
  // Nodes count from 1, so slot 0 must not carry weight.
  w[0] = 0;
  for (int32_t step = 0; step < k; ++step) w = g.getwtdindegree(w);
  v.allocsize(n, true);
  for (int32_t i = 1; i <= n; ++i) v.setvalue(i, w[static_cast<size_t>(i)]);
}

}  // namespace vt
