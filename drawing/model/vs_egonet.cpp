#include "drawing/model/vs_egonet.h"

#include <vector>

namespace vt::drawing {

bool showactiveneighbourhood(TGraph& g, const tivec& nodes) {
  // Running out of memory here throws to the command's frame.
  std::vector<char> marked(static_cast<std::size_t>(g.np) + 1, 0);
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
  return true;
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
  return showactiveneighbourhooddraw(g, one);
}

}  // namespace vt::drawing
