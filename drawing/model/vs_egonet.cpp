#include "drawing/model/vs_egonet.h"

#include <new>
#include <vector>

#include "core/general/ucommon.h"

namespace vt::drawing {

bool showactiveneighbourhood(TGraph& g, const tivec& nodes) {
  std::vector<char> marked;
  try {
    marked.assign(static_cast<std::size_t>(g.np) + 1, 0);
  } catch (const std::bad_alloc&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t k = 1; k <= nodes.n; ++k)
    if (g.validnode(nodes.getvalue(k))) marked[static_cast<std::size_t>(nodes.getvalue(k))] = 1;
  for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).active = marked[static_cast<std::size_t>(i)] != 0;
  // One step only: the marks, not the growing active set, decide.
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& l = g.link(k);
    if (!l.active || !g.validnode(l.f) || !g.validnode(l.t)) continue;
    if (marked[static_cast<std::size_t>(l.f)]) g.node(l.t).active = true;
    if (marked[static_cast<std::size_t>(l.t)]) g.node(l.f).active = true;
  }
  return statuscode == 0;
}

bool showactiveneighbourhooddraw(TGraph& g, const tivec& nodes) {
  const bool ok = showactiveneighbourhood(g, nodes);
  if (ok) g.draw(true);
  return ok;
}

bool showegonet(TGraph& g, std::int32_t node) {
  tivec one;
  one.allocsize(1, true);
  one.setvalue(1, node);
  one.n = 1;
  if (!showactiveneighbourhooddraw(g, one)) statuscode = 1;
  return statuscode == 0;
}

}  // namespace vt::drawing
