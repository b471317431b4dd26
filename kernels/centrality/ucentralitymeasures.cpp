#include "kernels/centrality/ucentralitymeasures.h"

#include "core/vectors/utsvec.h"
#include "kernels/centrality/ubrandes.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/system/progress.h"

namespace vt {

bool egonetbetweenness(tsvec& result, const tefficientadjlist& adj, sys::progressmonitor* bar) {
  const std::int32_t n = adj.nr;
  if (result.n < n && !result.allocsize(n, true)) return false;
  for (std::int32_t v = 1; v <= result.n; ++v) result.setvalue(v, 0);
  packedarcs g;
  g.build(
      n,
      [&](auto f) {
        for (std::int32_t v = 1; v <= n; ++v)
          for (const std::int32_t w : adj.altersof(v))
            if (w >= 1 && w <= n) f(v, w);
      },
      false);
  brandes<double> b(g);
  if (bar) bar->setposition(0);
  for (std::int32_t s = 1; s <= n; ++s) {
    if (bar && s % 1000 == 0) bar->setposition(s);
    b.search(s);
    b.accumulate(
        s, [](std::int32_t, std::int32_t, std::int32_t, double share) { return share; },
        [&result](std::int32_t w, double d) { result.setvalue(w, result.getvalue(w) + d); });
  }
  if (bar) bar->setposition(0);
  return true;
}

}  // namespace vt
