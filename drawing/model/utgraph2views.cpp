// Adjacency lists, matrices, degrees, ego networks and distances from the
// drawing network, over what is visible. The views differ in which nodes
// become rows (all, available, or those touching an available link), which
// links count (available, all between available nodes, all active) and
// whether the result is symmetrised; callers rely on each choice.
#include <algorithm>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/utgraph2.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"

namespace vt::drawing {

namespace {

// Sizes a list to n rows with empty lists and the row and column maps.
bool utgraph2views_sizelist(tadjlist& adj, std::int32_t n, std::int32_t np) {
  if (!adj.allocsize(n, n)) return false;
  adj.Clear();
  adj.rdsl.allocsize(n, true);
  adj.cdsl.allocsize(std::max(np, n), true);
  adj.cdsl.zerofill(-1);  // nodes that are no row map to 0
  return true;
}

// Row and column labels := the keys of the nodes the rows stand for.
void utgraph2views_label(tmat& m, const TGraph& g, const std::vector<std::int32_t>& nodeat) {
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  m.rdvn.allocsize(n, true);
  m.cdvn.allocsize(n, true);
  for (std::int32_t r = 1; r <= n; ++r) {
    m.rdvn.setvalue(r, g.node(nodeat[static_cast<std::size_t>(r)]).key());
    m.cdvn.setvalue(r, g.node(nodeat[static_cast<std::size_t>(r)]).key());
  }
}

void utgraph2views_rowids(tmat& m, const std::vector<std::int32_t>& nodeat) {
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  m.rdsl.allocsize(n, true);
  for (std::int32_t r = 1; r <= n; ++r) m.rdsl.setvalue(r, nodeat[static_cast<std::size_t>(r)]);
  m.rdsl.n = n;
}

bool utgraph2views_sizematrix(tmat& m, std::int32_t n) {
  if (!m.allocsize(n, n)) return false;
  m.zerofill(true);
  return true;
}

}  // namespace

void TGraph::noderows(bool allnodes, std::vector<std::int32_t>& rowof, std::vector<std::int32_t>& nodeat) const {
  rowof.assign(static_cast<std::size_t>(np) + 1, 0);
  nodeat.assign(1, 0);
  for (std::int32_t i = 1; i <= np; ++i)
    if (allnodes || node(i).available()) {
      nodeat.push_back(i);
      rowof[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(nodeat.size()) - 1;
    }
}

bool TGraph::buildadjlist(tadjlist& adj, bool needsym, bool transpose, bool allnodes, bool allties) const {
  std::vector<std::int32_t> rowof, nodeat;
  noderows(allnodes, rowof, nodeat);
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (!utgraph2views_sizelist(adj, n, np)) return false;
  for (std::int32_t r = 1; r <= n; ++r) {
    adj.rdsl.setvalue(r, node(nodeat[static_cast<std::size_t>(r)]).ID);
    adj.cdsl.setvalue(node(nodeat[static_cast<std::size_t>(r)]).ID, r);
  }
  for (std::int32_t k = 1; k <= nl; ++k) {
    const TLink& l = link(k);
    if (l.f == l.t || !validnode(l.f) || !validnode(l.t)) continue;
    if (!allties && !linkavail(k)) continue;
    const std::int32_t a = rowof[static_cast<std::size_t>(l.f)], b = rowof[static_cast<std::size_t>(l.t)];
    if (a == 0 || b == 0) continue;
    if (needsym) adj.addedgeifnew(a, b);
    else if (transpose) adj.addarc(b, a);
    else adj.addarc(a, b);
  }
  return true;
}

bool TGraph::buildactiveadjlist(tadjlist& adj, bool needsym) const {
  std::vector<std::int32_t> rowof, nodeat;
  noderows(false, rowof, nodeat);
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (!utgraph2views_sizelist(adj, n, np)) return false;
  for (std::int32_t r = 1; r <= n; ++r) {
    adj.rdsl.setvalue(r, nodeat[static_cast<std::size_t>(r)]);
    adj.cdsl.setvalue(nodeat[static_cast<std::size_t>(r)], r);
  }
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (!linkavail(k)) continue;
    const std::int32_t a = rowof[static_cast<std::size_t>(link(k).f)], b = rowof[static_cast<std::size_t>(link(k).t)];
    if (needsym) adj.addedgeifnew(a, b);
    else adj.addarc(a, b);
  }
  return true;
}

bool TGraph::buildactivenonisolateadjlist(tadjlist& adj, bool needsym) const {
  // Rows in the order the available links first name their nodes (from before to).
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(np) + 1, 0), nodeat(1, 0);
  auto rowfor = [&](std::int32_t i) {
    auto& r = rowof[static_cast<std::size_t>(i)];
    if (r == 0) {
      nodeat.push_back(i);
      r = static_cast<std::int32_t>(nodeat.size()) - 1;
    }
    return r;
  };
  if (!adj.allocsize(np, np)) return false;
  adj.Clear();
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (!linkavail(k)) continue;
    const std::int32_t a = rowfor(link(k).f), b = rowfor(link(k).t);
    if (needsym) adj.addedgeifnew(a, b);
    else adj.addarc(a, b);
  }
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  adj.setsize(n, n);
  adj.rdsl.allocsize(n, true);
  adj.cdsl.allocsize(std::max(np, 1), true);
  adj.cdsl.zerofill(-1);
  for (std::int32_t r = 1; r <= n; ++r) {
    adj.rdsl.setvalue(r, nodeat[static_cast<std::size_t>(r)]);
    adj.cdsl.setvalue(nodeat[static_cast<std::size_t>(r)], r);
  }
  adj.rdsl.n = n;
  return true;
}

bool TGraph::buildactivenonisolateadjacencymatrix(timat& a, bool needsym) const {
  tadjlist adj;
  if (!buildactivenonisolateadjlist(adj, needsym)) return false;
  if (!utgraph2views_sizematrix(a, adj.nr)) return false;
  for (std::int32_t i = 1; i <= adj.nr; ++i)
    for (std::int32_t j : adj.altersof(i)) a.setvalue(i, j, 1);
  std::vector<std::int32_t> nodeat(1, 0);
  for (std::int32_t r = 1; r <= adj.nr; ++r) nodeat.push_back(adj.rdsl.getvalue(r));
  utgraph2views_rowids(a, nodeat);
  return true;
}

bool TGraph::buildsymadj(adjlist& adj) const {
  if ((adj.nr < np || adj.nc < np || !adj.hasval()) && adj.alloc(np, np) != 0) return false;
  adj.zerofill();
  for (std::int32_t k = 1; k <= nl; ++k)
    if (linkavail(k)) adj.addlinksym(link(k).f, link(k).t);
  return true;
}

bool TGraph::buildsymadj(tadjlist& adj) const {
  if (!adj.allocsize(np, np)) return false;
  adj.Clear();
  for (std::int32_t k = 1; k <= nl; ++k)
    if (linkavail(k)) adj.addedgeifnew(link(k).f, link(k).t);
  return true;
}

bool TGraph::buildsymadjmat(smatrix& adjmat) const {
  if (adjmat.allocsize(np, np) != 0) return false;
  adjmat.zerofill();
  for (std::int32_t k = 1; k <= nl; ++k)
    if (linkavail(k)) adjmat.fput(link(k).f, link(k).t, 1);
  return true;
}

bool TGraph::valuedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym, bool activeonly) const {
  std::vector<std::int32_t> rowof, nodeat;
  noderows(false, rowof, nodeat);
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (!utgraph2views_sizematrix(mat, n)) return false;
  for (std::int32_t k = 1; k <= nl; ++k) {
    const TLink& l = link(k);
    if (activeonly ? !linkavail(k) : !(nodeavail(l.f) && nodeavail(l.t))) continue;
    mat.fput(rowof[static_cast<std::size_t>(l.f)], rowof[static_cast<std::size_t>(l.t)], l.getweight(relnum));
  }
  if (sym > 0) mat.symmetrize(sym);
  utgraph2views_rowids(mat, nodeat);
  utgraph2views_label(mat, *this, nodeat);
  return true;
}

bool TGraph::buildactivevaluedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym) const {
  return valuedmatrix(mat, relnum, sym, true);
}

bool TGraph::buildvaluedmatrix(tsmat& mat, std::int32_t relnum, std::int32_t sym) const {
  return valuedmatrix(mat, relnum, sym, false);
}

namespace {
bool utgraph2views_adjacency(const TGraph& g, timat& m, bool allnodes) {
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(g.np) + 1, 0), nodeat(1, 0);
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (allnodes || g.node(i).available()) {
      nodeat.push_back(i);
      rowof[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(nodeat.size()) - 1;
    }
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (!utgraph2views_sizematrix(m, n)) return false;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const TLink& l = g.link(k);
    const std::int32_t a = rowof[static_cast<std::size_t>(l.f)], b = rowof[static_cast<std::size_t>(l.t)];
    m.setvalue(a, b, 1);
    if (l.sym) m.setvalue(b, a, 1);
  }
  utgraph2views_rowids(m, nodeat);
  utgraph2views_label(m, g, nodeat);
  return true;
}
}  // namespace

bool TGraph::getadjacencymatrix(timat& m, bool) const { return utgraph2views_adjacency(*this, m, false); }

bool TGraph::getfulladjacencymatrix(timat& m, bool) const { return utgraph2views_adjacency(*this, m, true); }

bool TGraph::getadjacencymatrix(timat& m, const tivec& idlist) const {
  std::vector<std::int32_t> pos(static_cast<std::size_t>(np) + 1, 0);
  for (std::int32_t r = 1; r <= idlist.n; ++r) {
    const std::int32_t i = idlist.getvalue(r);
    if (validnode(i) && pos[static_cast<std::size_t>(i)] == 0) pos[static_cast<std::size_t>(i)] = r;
  }
  if (!utgraph2views_sizematrix(m, idlist.n)) return false;
  for (std::int32_t k = 1; k <= nl; ++k) {
    const TLink& l = link(k);
    if (!l.active || !validnode(l.f) || !validnode(l.t)) continue;
    const std::int32_t a = pos[static_cast<std::size_t>(l.f)], b = pos[static_cast<std::size_t>(l.t)];
    if (a > 0 && b > 0) m.setvalue(a, b, 1);
  }
  return true;
}

bool TGraph::getegonet(timat& m, std::int32_t ego, bool sym) const {
  if (!validnode(ego)) return false;
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(np) + 1, 0), nodeat{0, ego};
  rowof[static_cast<std::size_t>(ego)] = 1;
  auto take = [&](std::int32_t i) {
    if (rowof[static_cast<std::size_t>(i)] == 0) {
      nodeat.push_back(i);
      rowof[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(nodeat.size()) - 1;
    }
  };
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (!linkavail(k)) continue;
    if (link(k).f == ego) take(link(k).t);
    else if (link(k).t == ego) take(link(k).f);
  }
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (!utgraph2views_sizematrix(m, n)) return false;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (!linkavail(k)) continue;
    const std::int32_t a = rowof[static_cast<std::size_t>(link(k).f)], b = rowof[static_cast<std::size_t>(link(k).t)];
    if (a == 0 || b == 0) continue;
    m.setvalue(a, b, 1);
    if (sym) m.setvalue(b, a, 1);
  }
  utgraph2views_rowids(m, nodeat);
  utgraph2views_label(m, *this, nodeat);
  return true;
}

void TGraph::setdeg() {
  tadjlist adj;
  buildsymadj(adj);
  for (std::int32_t i = 1; i <= np; ++i) node(i).deg = i <= adj.nr ? adj.nalter(i) : 0;
}

bool TGraph::getdegree(tivec& d) {
  setdeg();
  if (d.getallocn() < np && !d.allocsize(np, true)) return false;
  for (std::int32_t i = 1; i <= np; ++i) d.setvalue(i, node(i).deg);
  return true;
}

bool TGraph::getdist(bool& allones) {
  // The geodesic distance between the ends of an available link, on the
  // symmetric list of the available links, is 1, or 0 for a self-loop: the
  // link itself is an edge of that list. So no search is needed, and the
  // result is that of the all-pairs distances in O(links).
  allones = true;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (!linkavail(k)) continue;
    TLink& l = link(k);
    l.dist = l.f == l.t ? 0.0f : 1.0f;
    if (l.dist != 1.0f) allones = false;
  }
  return true;
}

}  // namespace vt::drawing
