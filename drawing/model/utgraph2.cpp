#include "drawing/model/utgraph2.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utvec.h"
#include "kernels/graphs/utadjlist.h"
#include "platform/system/messages.h"

namespace vt::drawing {

namespace {

void utgraph2_insertsorted(std::vector<std::int32_t>& v, std::int32_t i) {
  if (v.empty() || v.back() < i) v.push_back(i);
  else v.insert(std::lower_bound(v.begin(), v.end(), i), i);
}

void utgraph2_erase(std::unordered_map<std::string, std::vector<std::int32_t>>& m, const std::string& k,
                    std::int32_t i) {
  auto it = m.find(k);
  if (it == m.end()) return;
  auto& v = it->second;
  auto p = std::lower_bound(v.begin(), v.end(), i);
  if (p != v.end() && *p == i) v.erase(p);
  if (v.empty()) m.erase(it);
}

void utgraph2_message(const std::string& text) { sys::messagebox(sys::msgkind::plain, text); }

// Runs grow, which sizes the node or link arrays. Memory it cannot have
// throws the containers' allocation error for the command's frame to report
// ("Unable to allocate memory."): most callers would not notice a result
// of false or 0.
template <class F>
auto utgraph2_growing(F&& grow) {
  try {
    return grow();
  } catch (const std::bad_alloc&) {
    throw eallocerror();
  } catch (const std::length_error&) {
    throw eallocerror();
  }
}

}  // namespace

std::int32_t roundhalfeven(double v) {
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

// ---- nodes and links ---------------------------------------------------------------

tnode::tnode(const tdrawsettings& d) {
  size = d.defaultnodesize;
  color = d.defaultnodecolor;
  shape = d.defaultnodeshape;
  rimcolor = d.defaultrimcolor;
  rimsize = d.defaultrimsize;
  labelvisible = d.defaultlabelvisible;
  labeltype = d.defaultlabeltype;
  font.size = d.defaultfontsize;
  font.color = d.defaultfontcolor;
  font.style = d.defaultfontstyle;
  gapx = d.defaultlabelgapx;
  gapy = d.defaultlabelgapy;
}

void tnode::assign(const tnode& s) {
  active = s.active;
  setselected(s.selected());
  alive = s.alive;
  size = s.size;
  color = s.color;
  shape = s.shape;
  rimcolor = s.rimcolor;
  rimsize = s.rimsize;
  labelvisible = s.labelvisible;
  labeltype = s.labeltype;
  font = s.font;
  gapx = s.gapx;
  gapy = s.gapy;
  x = s.x;
  y = s.y;
  ID = s.ID;
  deg = s.deg;
  labeltext = s.labeltext;
  attribs = s.attribs;
}

void tnode::safeputattrib(std::int32_t a, const std::string& s) {
  if (a < 0) return;
  if (attribs.size() < static_cast<std::size_t>(a) + 1) attribs.resize(static_cast<std::size_t>(a) + 1);
  attribs[static_cast<std::size_t>(a)] = s;
}

TLink::TLink(const tdrawsettings& d) {
  size = d.defaultlinksize;
  style = d.defaultlinkstyle;
  color = d.defaultlinkcolor;
  usearrows = d.defaultusearrows;
  labelvisible = d.defaultlinklabelvisible;
  labeldecimals = d.defaultlinklabeldecimals;
  headcolor = d.defaultheadcolor;
  headsize = d.defaultheadsize;
  sharpness = d.defaultsharpness;
}

void TLink::assign(const TLink& s) {
  active = s.active;
  alive = s.alive;
  size = s.size;
  color = s.color;
  usearrows = s.usearrows;
  headcolor = s.headcolor;
  headsize = s.headsize;
  sharpness = s.sharpness;
}

void TLink::safeputweight(std::int32_t r, float x) {
  if (r < 0) return;
  if (weights.size() < static_cast<std::size_t>(r) + 1) weights.resize(static_cast<std::size_t>(r) + 1, 0.0f);
  weights[static_cast<std::size_t>(r)] = x;
}

bool TLink::istie(std::int32_t rel, std::int32_t op, double cut) const {
  if (rel <= 0 || static_cast<std::size_t>(rel) >= weights.size()) return false;
  double w = weights[static_cast<std::size_t>(rel)];
  // A missing value is not known to pass any cut, above or below.
  if (ismissing(w)) return false;
  switch (op) {
    case 1:
      return w > cut;
    case 2:
      return w >= cut;
    case 3:
      // A whole cut matches the weights that round to it (halves to even).
      if (nearlyequal(std::trunc(cut), cut)) w = std::nearbyint(w);
      return nearlyequal(w, cut);
    case 4:
      return w <= cut;
    case 5:
      return w < cut;
    default:
      return false;
  }
}

// ---- the graph: lifecycle --------------------------------------------------------------

TGraph::TGraph() {
  points.resize(1);
  links.resize(1);
}

void TGraph::dealloc() {
  points.assign(1, tnode(settings));
  links.assign(1, TLink(settings));
  list.clear();
  rlist.clear();
  np = nl = nr = 0;
  allocated = false;
  noneselected = true;
  bykey_.clear();
  byfolded_.clear();
  bypair_.clear();
}

bool TGraph::alloc(std::int32_t npoints, std::int32_t nrels, std::int32_t nlinks, std::int32_t nattribs) {
  if (allocated) dealloc();
  // No links asked means none: a network of nodes alone must not cost np^2 links.
  const bool ok = allocpoints(npoints, nattribs) && alloclinks(std::max(nlinks, 0), nrels);
  allocated = ok;
  return ok;
}

bool TGraph::allocpoints(std::int32_t npoints, std::int32_t nattribs) {
  if (npoints < 0) return false;
  return utgraph2_growing([&] {
    std::vector<tnode> p(static_cast<std::size_t>(npoints) + 1, tnode(settings));
    for (std::int32_t i = 1; i <= npoints; ++i) {
      tnode& n = p[static_cast<std::size_t>(i)];
      n.ID = i;
      if (nattribs > 0) n.attribs.assign(static_cast<std::size_t>(nattribs), " ");
    }
    points.swap(p);
    np = npoints;
    bykey_.clear();
    byfolded_.clear();
    for (std::int32_t i = 1; i <= np; ++i) mapnode(i);
    return true;
  });
}

bool TGraph::alloclinks(std::int32_t nlinks, std::int32_t nrels) {
  if (nlinks < 0 || nrels < 0) return false;
  return utgraph2_growing([&] {
    std::vector<TLink> l(static_cast<std::size_t>(nlinks) + 1, TLink(settings));
    for (std::int32_t k = 1; k <= nlinks; ++k)
      l[static_cast<std::size_t>(k)].weights.assign(static_cast<std::size_t>(nrels) + 1, 0.0f);
    links.swap(l);
    nr = nrels;
    nl = nlinks;
    bypair_.clear();
    return true;
  });
}

void TGraph::assign(const TGraph& s) {
  if (&s == this) return;
  alloc(s.np, s.nr, s.nl, 0);
  currentrel = s.currentrel;
  list = s.list;
  rlist = s.rlist;
  np = s.np;
  nl = s.nl;
  nr = s.nr;
  for (std::int32_t i = 1; i <= np; ++i) node(i).assign(s.node(i));
  for (std::int32_t k = 1; k <= nl; ++k) {
    link(k).assign(s.link(k));
    link(k).f = s.link(k).f;
    link(k).t = s.link(k).t;
  }
  noneselected = s.noneselected;
  rebuildmaps();
}

bool TGraph::copy(const TGraph& s) {
  try {
    assign(s);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- the maps ------------------------------------------------------------------------------

void TGraph::mapnode(std::int32_t i) {
  const std::string k = trimcontrols(node(i).key_);
  utgraph2_insertsorted(bykey_[k], i);
  utgraph2_insertsorted(byfolded_[ucase(k)], i);
}

void TGraph::unmapnode(std::int32_t i) {
  const std::string k = trimcontrols(node(i).key_);
  utgraph2_erase(bykey_, k, i);
  utgraph2_erase(byfolded_, ucase(k), i);
}

void TGraph::maplink(std::int32_t k) {
  const TLink& l = link(k);
  if (l.f > 0 && l.t > 0) utgraph2_insertsorted(bypair_[pairkey(l.f, l.t)], k);
}

void TGraph::unmaplink(std::int32_t k) {
  const TLink& l = link(k);
  auto it = bypair_.find(pairkey(l.f, l.t));
  if (it == bypair_.end()) return;
  auto& v = it->second;
  auto p = std::lower_bound(v.begin(), v.end(), k);
  if (p != v.end() && *p == k) v.erase(p);
  if (v.empty()) bypair_.erase(it);
}

void TGraph::rebuildmaps() {
  bykey_.clear();
  byfolded_.clear();
  bypair_.clear();
  for (std::int32_t i = 1; i <= np; ++i) mapnode(i);
  for (std::int32_t k = 1; k <= nl; ++k) maplink(k);
}

// ---- nodes ------------------------------------------------------------------------------------

bool TGraph::buildpoint(std::int32_t i, const std::string& keystr, const std::string& labstr) {
  if (i < 1) return false;
  return utgraph2_growing([&] {
    if (i > np) {
      points.resize(static_cast<std::size_t>(i) + 1, tnode(settings));
      // Every node up to i exists, so no index below np is a hole.
      for (std::int32_t k = np + 1; k <= i; ++k) {
        node(k).ID = k;
        np = k;
        mapnode(k);
      }
    }
    setkey(i, keystr);
    node(i).ID = i;
    node(i).labeltext = labstr;
    return true;
  });
}

std::int32_t TGraph::addnode(std::int32_t x, std::int32_t y, const std::string& name) {
  return utgraph2_growing([&] {
    if (alist.empty()) alist.push_back("ID");
    const std::int32_t i = np + 1;
    points.emplace_back(settings);
    np = i;
    tnode& n = node(i);
    n.x = x;
    n.y = y;
    n.ID = i;
    n.attribs.assign(alist.size(), "");
    std::string s = name.empty() ? std::to_string(i) : "G-" + ltrimset(name, " ");
    n.labeltext = s;
    n.idstr = s;
    n.attribs[0] = s;
    n.key_ = s;
    mapnode(i);
    return i;
  });
}

std::int32_t TGraph::addnodeifnew(std::int32_t x, std::int32_t y, const std::string& name) {
  const std::int32_t k = findnode(name, false);
  return k > 0 ? k : addnode(x, y, name);
}

void TGraph::setkey(std::int32_t i, const std::string& s) {
  if (!validnode(i)) return;
  unmapnode(i);
  node(i).key_ = s;
  mapnode(i);
}

std::int32_t TGraph::findnode(const std::string& keystr, bool ignorecase) const {
  const std::string k = trimcontrols(keystr);
  const auto& m = ignorecase ? byfolded_ : bykey_;
  auto it = m.find(ignorecase ? ucase(k) : k);
  return it == m.end() || it->second.empty() ? 0 : it->second.front();
}

void TGraph::deletenode(std::int32_t i) {
  if (!validnode(i)) return;
  // Its links go with it; the links of later nodes follow their nodes down.
  std::vector<TLink> kept;
  kept.reserve(links.size());
  kept.emplace_back();
  for (std::int32_t k = 1; k <= nl; ++k) {
    TLink& l = link(k);
    if (l.f == i || l.t == i) continue;
    if (l.f > i) --l.f;
    if (l.t > i) --l.t;
    kept.push_back(std::move(l));
  }
  links.swap(kept);
  nl = static_cast<std::int32_t>(links.size()) - 1;
  points.erase(points.begin() + i);
  --np;
  for (std::int32_t k = i; k <= np; ++k) node(k).ID = k;
  list.clear();
  rebuildmaps();
}

std::int32_t TGraph::findanddeletenode(const std::string& keystr, bool ignorecase) {
  const std::int32_t k = findnode(keystr, ignorecase);
  if (k > 0) {
    node(k).alive = false;
    erasenode(k);
  }
  return k;
}

// ---- links ------------------------------------------------------------------------------------

std::int32_t TGraph::appendlink(std::int32_t i, std::int32_t j) {
  links.emplace_back(settings);
  nl = static_cast<std::int32_t>(links.size()) - 1;
  TLink& l = link(nl);
  l.f = i;
  l.t = j;
  l.weights.assign(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0.0f);
  maplink(nl);
  return nl;
}

std::int32_t TGraph::addlink(std::int32_t i, std::int32_t j, std::int32_t r, float wt) {
  if (!validnode(i) || !validnode(j)) {
    // A link without both ends could never be drawn or exported: refused.
    utgraph2_message(std::to_string(i) + " " + std::to_string(j));
    return 0;
  }
  return utgraph2_growing([&] {
    const std::int32_t k = appendlink(i, j);
    if (r > 0) link(k).safeputweight(r, wt);
    return k;
  });
}

std::int32_t TGraph::addlinkifnew(std::int32_t i, std::int32_t j, std::int32_t r, float wt) {
  const std::int32_t k = findlink(i, j);
  if (k > 0) {
    link(k).safeputweight(r, wt);
    return k;
  }
  return addlink(i, j, r, wt);
}

bool TGraph::setendpoints(std::int32_t k, std::int32_t from, std::int32_t to) {
  if (k < 1 || k > nl || !validnode(from) || !validnode(to)) return false;
  unmaplink(k);
  link(k).f = from;
  link(k).t = to;
  maplink(k);
  return true;
}

std::int32_t TGraph::findlink(std::int32_t i, std::int32_t j) const {
  auto it = bypair_.find(pairkey(i, j));
  if (it == bypair_.end()) return 0;
  for (std::int32_t k : it->second)
    if (linkavail(k)) return k;
  return 0;
}

std::int32_t TGraph::findanylink(std::int32_t i, std::int32_t j) const {
  auto it = bypair_.find(pairkey(i, j));
  return it == bypair_.end() || it->second.empty() ? 0 : it->second.front();
}

bool TGraph::linkavail(std::int32_t k) const {
  if (k < 1 || k > nl) return false;
  const TLink& l = link(k);
  return l.active && l.alive && nodeavail(l.f) && nodeavail(l.t);
}

std::int32_t TGraph::numnodeavail() const {
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= np; ++i)
    if (node(i).available()) ++c;
  return c;
}

void TGraph::getavailablenodes(tivec& idlist) const {
  idlist.allocsize(numnodeavail(), true);
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= np; ++i)
    if (node(i).available()) idlist.setvalue(++c, i);
  idlist.n = c;
}

bool TGraph::nodeavailorselected(std::int32_t i) const {
  if (!validnode(i)) return false;
  return noneselected ? node(i).available() : node(i).selected();
}

// ---- relations and tie values -------------------------------------------------------------

std::int32_t TGraph::getrelationid(const std::string& name, bool appendifnew) {
  // Relation names compare without regard to letter case, as a string list does.
  const std::string low = asciilower(name);
  for (std::size_t r = 0; r < rlist.size(); ++r)
    if (asciilower(rlist[r]) == low) return static_cast<std::int32_t>(r) + 1;
  if (!appendifnew) return 0;
  rlist.push_back(name);
  nr = static_cast<std::int32_t>(rlist.size());
  return nr;
}

namespace {
std::int32_t utgraph2_rowid(const tmat& m, std::int32_t i) {
  return m.rdsl.n >= i && m.rdsl.getallocn() >= i ? m.rdsl.getvalue(i) : i;
}
}  // namespace

std::int32_t TGraph::addrelation(const std::string& name, const tmat& mat) {
  const std::int32_t r = getrelationid(name, true);
  for (std::int32_t i = 1; i <= mat.nr; ++i)
    for (std::int32_t j = 1; j <= mat.nc; ++j) {
      if (i == j) continue;
      const extended v = mat.fget(i, j);
      if (!(v > 0) || ismissing(v)) continue;
      const std::int32_t a = utgraph2_rowid(mat, i), b = utgraph2_rowid(mat, j);
      const std::int32_t k = findlink(a, b);
      if (k > 0) link(k).safeputweight(r, static_cast<float>(v));
      else addlink(a, b, r, static_cast<float>(v));
    }
  return r;
}

std::int32_t TGraph::addrelation(const std::string& name, const tadjlist& adj) {
  const std::int32_t r = getrelationid(name, true);
  for (std::int32_t i = 1; i <= adj.nr; ++i)
    for (std::int32_t j : adj.altersof(i)) {
      const std::int32_t a = utgraph2_rowid(adj, i), b = utgraph2_rowid(adj, j);
      const std::int32_t k = findlink(a, b);
      if (k > 0) link(k).safeputweight(r, 1.0f);
      else addlink(a, b, r, 1.0f);
    }
  return r;
}

void TGraph::reverseweights(std::int32_t rel) {
  if (rel <= 0 || nl < 1) return;
  float lo = link(1).getweight(rel), hi = lo;
  for (std::int32_t k = 2; k <= nl; ++k) {
    lo = std::min(lo, link(k).getweight(rel));
    hi = std::max(hi, link(k).getweight(rel));
  }
  for (std::int32_t k = 1; k <= nl; ++k) link(k).safeputweight(rel, lo + hi - link(k).getweight(rel));
}

void TGraph::activatebywgt(std::int32_t rel, std::int32_t op, double cut) {
  for (std::int32_t k = 1; k <= nl; ++k) {
    TLink& l = link(k);
    if (l.alive) l.active = rel == 0 || l.istie(rel, op, cut);
  }
}

bool TGraph::saveactivelinks() {
  if (nl < 1) {
    savedactivelinks.dealloc();
    return true;
  }
  if (!savedactivelinks.allocsize(nl, true)) return false;
  for (std::int32_t k = 1; k <= nl; ++k) savedactivelinks.setvalue(k, link(k).active);
  return true;
}

bool TGraph::restoreactivelinks() {
  if (std::max(savedactivelinks.getallocn(), 0) != nl) return false;
  for (std::int32_t k = 1; k <= nl; ++k) link(k).active = savedactivelinks.getvalue(k);
  return true;
}

// ---- selection ------------------------------------------------------------------------------

void TGraph::unselectall(bool redraw) {
  for (std::int32_t i = 1; i <= np; ++i) node(i).setselected(false);
  noneselected = true;
  if (redraw) draw(true);
}

void TGraph::getlistofselected(tivec& idlist) const {
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= np; ++i)
    if (node(i).selected()) ++c;
  idlist.allocsize(c, true);
  c = 0;
  for (std::int32_t i = 1; i <= np; ++i)
    if (node(i).selected()) idlist.setvalue(++c, i);
  idlist.n = c;
}

bool TGraph::getanyselected() {
  bool any = false;
  for (std::int32_t i = 1; i <= np && !any; ++i) any = node(i).selected();
  noneselected = !any;
  return any;
}

bool TGraph::selectnodesinrect(const trect& r) {
  for (std::int32_t i = 1; i <= np; ++i) {
    tnode& n = node(i);
    if (n.available()) n.setselected(n.inrect(r));
  }
  // A rectangle that catches nothing leaves nothing selected, so the
  // commands take every available node again.
  getanyselected();
  return true;
}

}  // namespace vt::drawing
