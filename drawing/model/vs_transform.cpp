#include "drawing/model/vs_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_styling.h"
#include "foundation/uglobalrandom.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/scaling/unodestress.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "platform/system/resources.h"

namespace vt::drawing {

namespace {

std::string vstransform_fixed(double v, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.3f", width, v);
  return buf;
}

bool vstransform_int(const std::string& s, std::int32_t& v) { return strtoint(s, v, false, 2147483647) == 0; }

bool vstransform_number(const std::string& s, extended& v) {
  return strtoextended(s, v, false, 0) == 0 && v >= 0 && v < 1e38L;
}

}  // namespace

// ---- directions ----------------------------------------------------------------

std::int32_t symmetrizeties(TGraph& g, bool maximum, const std::string& name) {
  tadjlist adj;
  if (!adj.allocate(g.np, g.np, 0, true, true)) return 0;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const std::int32_t f = g.link(k).f, t = g.link(k).t;
    if (maximum || g.findlink(t, f) > 0) adj.addedge(t, f);
  }
  return g.addrelation(name, adj);
}

void highlightreciprocalties(TGraph& g, const treciprocalstyle& s) {
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    const bool rec = l.f == l.t || g.findlink(l.t, l.f) > 0;
    if (rec ? s.reccolor : s.nonreccolor) l.color = rec ? s.reciprocal : s.nonreciprocal;
    if (rec ? s.recthick : s.nonrecthick) l.size = rec ? s.recwidth : s.nonrecwidth;
  }
}

void reversedirections(TGraph& g, bool onlyactive) {
  // Decide first: a link reversed early must not change whether a later one counts.
  std::vector<std::int32_t> which;
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (!onlyactive || g.linkavail(k)) which.push_back(k);
  for (std::int32_t k : which) g.setendpoints(k, g.link(k).t, g.link(k).f);
}

// ---- relations and nodes from an attribute ------------------------------------------

std::int32_t attribtorelation(TGraph& g, const std::string& attribute, const std::string& relation) {
  // A name that is no attribute ("Select:" among them) would be made an
  // empty one whose nodes are all alike: every pair would be tied.
  const std::int32_t a = g.GetAttributePosition(attribute, false);
  if (a < 0) {
    sys::messagebox(sys::msgkind::error, attribtorelationnoattribute(attribute));
    return 0;
  }
  const std::int32_t r = g.getrelationid(relation, true);
  tivec rows;
  g.getavailablenodes(rows);
  // Nodes grouped by their exact text, so the pairs come without comparing
  // all; two unknown values ("?", empty) are not the same value.
  std::unordered_map<std::string, std::vector<std::int32_t>> groups;
  std::vector<std::string> order;
  for (std::int32_t x = 1; x <= rows.n; ++x) {
    const std::int32_t i = rows.getvalue(x);
    if (ismissingstr(trimcontrols(g.attribute(i, a)))) continue;
    auto [it, fresh] = groups.try_emplace(g.attribute(i, a));
    if (fresh) order.push_back(it->first);
    it->second.push_back(i);
  }
  for (const auto& v : order) {
    const auto& members = groups[v];
    for (std::size_t x = 1; x < members.size(); ++x)
      for (std::size_t y = 0; y < x; ++y) {
        g.addlinkifnew(members[x], members[y], r, 1.0f);
        g.addlinkifnew(members[y], members[x], r, 1.0f);
      }
  }
  g.currentrel = r;
  return r;
}

namespace {

struct vstransform_acc {
  std::int32_t count = 0;
  double sum = 0, lo = 0, hi = 0;
  void add(double v) {
    if (count == 0) lo = hi = v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
    ++count;
  }
  double value(std::int32_t method) const {
    switch (method) {
      case collapsesum:
        return sum;
      case collapseaverage:
        return sum / count;
      case collapseminimum:
        return lo;
      case collapsemaximum:
        return hi;
      case collapsefrequency:
        return count;
      default:
        return 1;
    }
  }
};

std::string vstransform_noblanks(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

}  // namespace

std::int32_t collapsenodesbyattribute(TGraph& g, const std::string& attribute, std::int32_t method) {
  const std::int32_t a = g.GetAttributePosition(attribute, false);
  if (a < 0) return 0;
  // A node without a value would make a super node of the missing code,
  // and leaving it out would drop its ties: refused, naming it.
  std::int32_t unknown = 0, first = 0;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available() && !g.knownattribute(i, a)) {
      ++unknown;
      if (first == 0) first = i;
    }
  if (unknown > 0) {
    sys::messagebox(sys::msgkind::error, collapsenodesunknown(attribute, g.node(first).key(), unknown));
    return 0;
  }
  const std::int32_t before = g.np, linksbefore = g.nl;
  std::vector<std::int32_t> group(static_cast<std::size_t>(before) + 1, 0);
  std::unordered_map<std::string, std::int32_t> position;
  std::vector<std::string> values;
  std::vector<double> sx, sy, size;
  for (std::int32_t i = 1; i <= before; ++i) {
    if (!g.node(i).available()) continue;
    auto [it, fresh] = position.try_emplace(g.attribute(i, a), static_cast<std::int32_t>(values.size()) + 1);
    if (fresh) {
      values.push_back(it->first);
      sx.push_back(0);
      sy.push_back(0);
      size.push_back(0);
    }
    const std::size_t p = static_cast<std::size_t>(it->second) - 1;
    group[static_cast<std::size_t>(i)] = it->second;
    sx[p] += g.node(i).x;
    sy[p] += g.node(i).y;
    size[p] += 1;
  }
  const std::int32_t k = static_cast<std::int32_t>(values.size());
  std::vector<std::int32_t> super(static_cast<std::size_t>(k) + 1, 0);
  for (std::int32_t p = 1; p <= k; ++p) {
    const std::size_t q = static_cast<std::size_t>(p) - 1;
    const std::int32_t id =
        g.addnode(roundhalfeven(sx[q] / size[q]), roundhalfeven(sy[q] / size[q]), vstransform_noblanks(values[q]));
    if (id == 0) return 0;
    g.node(id).active = false;
    super[static_cast<std::size_t>(p)] = id;
  }
  std::vector<vstransform_acc> acc(static_cast<std::size_t>(k) * k);
  for (std::int32_t r = 1; r <= g.nr; ++r) {
    std::fill(acc.begin(), acc.end(), vstransform_acc());
    for (std::int32_t l = 1; l <= linksbefore; ++l) {
      if (!g.linkavail(l)) continue;
      const std::int32_t p = group[static_cast<std::size_t>(g.link(l).f)],
                         q = group[static_cast<std::size_t>(g.link(l).t)];
      acc[static_cast<std::size_t>(p - 1) * k + (q - 1)].add(g.link(l).getweight(r));
    }
    for (std::int32_t p = 1; p <= k; ++p)
      for (std::int32_t q = 1; q <= k; ++q) {
        const vstransform_acc& c = acc[static_cast<std::size_t>(p - 1) * k + (q - 1)];
        if (c.count == 0) continue;
        const std::int32_t f = super[static_cast<std::size_t>(p)], t = super[static_cast<std::size_t>(q)];
        const float w = static_cast<float>(c.value(method));
        // The super nodes are hidden until the end, so the link of an earlier
        // relation is found among all links: one link per pair, not per relation.
        const std::int32_t there = g.findanylink(f, t);
        if (there > 0) g.link(there).safeputweight(r, w);
        else g.addlink(f, t, r, w);
      }
  }
  const std::int32_t s = g.GetAttributePosition("SuperNode", true);
  for (std::int32_t i = 1; i <= before; ++i) {
    g.node(i).active = false;
    g.setattributevalue(i, s, "0");
  }
  for (std::int32_t p = 1; p <= k; ++p) {
    g.node(super[static_cast<std::size_t>(p)]).active = true;
    g.setattributevalue(super[static_cast<std::size_t>(p)], s, "1");
  }
  return k;
}

// ---- random network ------------------------------------------------------------

void trandomnetworkdialog::tieschanged() {
  std::int32_t n = 0, t = 0;
  if (!vstransform_int(nodes, n) || !vstransform_int(ties, t)) return;
  last = 2;
  double dens = 0, avg = 0;
  if (n >= 2) {
    const double pairs = static_cast<double>(n) * (n - 1);
    dens = directed ? t / pairs : 2.0 * t / pairs;
    avg = directed ? static_cast<double>(t) / n : (n - 1) * dens;
  }
  density = vstransform_fixed(static_cast<float>(dens), 5);
  avgdegree = vstransform_fixed(static_cast<float>(avg), 2);
}

void trandomnetworkdialog::densitychanged() {
  std::int32_t n = 0;
  extended d = 0;
  if (density.empty() || !vstransform_int(nodes, n) || n <= 1 || !vstransform_number(density, d) || d >= 1e37L) return;
  last = 3;
  const float dens = static_cast<float>(d);
  const double half = directed ? 1.0 : 0.5;
  ties = std::to_string(roundhalfeven(n * static_cast<double>(dens) * (n - 1) * half));
  avgdegree = vstransform_fixed(static_cast<float>((n - 1) * static_cast<double>(dens)), 2);
}

void trandomnetworkdialog::avgdegreechanged() {
  std::int32_t n = 0;
  extended v = 0;
  if (avgdegree.empty() || !vstransform_int(nodes, n) || n <= 1 || !vstransform_number(avgdegree, v)) return;
  last = 4;
  const float dens = static_cast<float>(v / (n - 1));
  const double half = directed ? 1.0 : 0.5;
  density = vstransform_fixed(dens, 5);
  ties = std::to_string(roundhalfeven(n * static_cast<double>(dens) * (n - 1) * half));
}

void trandomnetworkdialog::nodeschanged() {
  if (last == 2) tieschanged();
  else if (last == 3) densitychanged();
  else if (last == 4) avgdegreechanged();
}

namespace {

struct vstransform_candidate {
  float key;
  std::int32_t i, j;
};

// The first t candidates by key; equal keys (single precision) in the order
// of their pairs, so the set and its order are those of a sort of all.
bool vstransform_before(const vstransform_candidate& x, const vstransform_candidate& y) {
  return x.key != y.key ? x.key < y.key : std::make_pair(x.i, x.j) < std::make_pair(y.i, y.j);
}

std::uint64_t vstransform_possible(std::int32_t n, bool directed) {
  if (n < 2) return 0;
  const auto m = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n - 1);
  return directed ? m : m / 2;
}

std::uint64_t vstransform_taken(std::int32_t n, std::int32_t t, bool directed) {
  return t <= 0 ? 0 : std::min(vstransform_possible(n, directed), static_cast<std::uint64_t>(t));
}

}  // namespace

std::uint64_t randomnetworkbytes(std::int32_t n, std::int32_t t, bool directed) {
  const std::uint64_t taken = vstransform_taken(n, t, directed);
  const std::uint64_t links = taken * (directed ? 1 : 2);
  // The nodes and their places, the candidates kept, the links and their index.
  return sys::saturatedproduct(static_cast<std::uint64_t>(std::max(n, 0)), sizeof(tnode) + 8) +
         sys::saturatedproduct(taken, sizeof(vstransform_candidate) + 8) +
         sys::saturatedproduct(links, sizeof(TLink) + 64);
}

trandomdraw drawrandomnetwork(std::int32_t n, std::int32_t t, bool directed) {
  trandomdraw d;
  d.places.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto y = static_cast<std::int32_t>(randombelow(400));
    const auto x = static_cast<std::int32_t>(randombelow(400));
    d.places.emplace_back(x, y);
  }
  if (n < 2 || t <= 0) return d;
  // Every candidate draws its key in the pairs' order, but only the t
  // smallest are kept (a bounded heap): memory in t, not in n squared.
  const auto take = static_cast<std::size_t>(vstransform_taken(n, t, directed));
  std::vector<vstransform_candidate> kept;
  kept.reserve(take);
  auto offer = [&](std::int32_t i, std::int32_t j) {
    const vstransform_candidate c{static_cast<float>(random()), i, j};
    if (kept.size() < take) {
      kept.push_back(c);
      std::push_heap(kept.begin(), kept.end(), vstransform_before);
    } else if (vstransform_before(c, kept.front())) {
      std::pop_heap(kept.begin(), kept.end(), vstransform_before);
      kept.back() = c;
      std::push_heap(kept.begin(), kept.end(), vstransform_before);
    }
  };
  sys::progressscope bar("Create Random Network", n, std::min(n, 100));
  for (std::int32_t i = directed ? 1 : 2; i <= n; ++i) {
    if (directed) {
      for (std::int32_t j = 1; j <= n; ++j)
        if (i != j) offer(i, j);
    } else {
      for (std::int32_t j = 1; j < i; ++j) offer(i, j);
    }
    if (bar.monitor().step(i)) throw sys::stoprequested();
  }
  std::sort_heap(kept.begin(), kept.end(), vstransform_before);
  d.ties.reserve(kept.size());
  for (const vstransform_candidate& c : kept) d.ties.emplace_back(c.i, c.j);
  return d;
}

void applyrandomnetwork(TGraph& g, const trandomdraw& d, bool directed) {
  g.dealloc();
  for (const auto& [x, y] : d.places)
    if (g.addnode(x, y, "") == 0) return;
  for (const auto& [i, j] : d.ties) {
    g.addlink(i, j, 0, 0);
    if (!directed) g.addlink(j, i, 0, 0);
  }
}

void randomnetwork(TGraph& g, std::int32_t n, std::int32_t t, bool directed) {
  applyrandomnetwork(g, drawrandomnetwork(n, t, directed), directed);
}

bool randomnetworkfromdialog(TGraph& g, const trandomnetworkdialog& d, const std::function<void()>& clear) {
  std::int32_t n = 0, t = 0;
  if (!vstransform_int(d.nodes, n) || !vstransform_int(d.ties, t)) return false;
  // What is shown stays until the new network is known to fit and is drawn.
  if (!sys::resourcesallowed("Create Random Network of " + std::to_string(std::max(n, 0)) + " nodes",
                             randomnetworkbytes(n, t, d.directed), 0, std::string(), true))
    return false;
  randomize();
  const trandomdraw draw = drawrandomnetwork(n, t, d.directed);
  if (clear) clear();
  applyrandomnetwork(g, draw, d.directed);
  g.repositiontofillscreen(false, true);
  return true;
}

// ---- group by attribute ----------------------------------------------------------

bool groupbycategoricaltargets(const TGraph& g, std::int32_t attribute, timat& t) {
  tivec rows;
  g.getavailablenodes(rows);
  const std::int32_t n = rows.n;
  if (!t.allocsize(n, n)) return false;
  // A node without a known value is placed by no one, as in the continuous
  // targets: its pairs get no target (0), not a class of the missing.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t p = rows.getvalue(i), q = rows.getvalue(j);
      if (i != j && (!g.knownattribute(p, attribute) || !g.knownattribute(q, attribute))) t.iput(i, j, 0);
      else t.iput(i, j, g.attribute(p, attribute) == g.attribute(q, attribute) ? 1 : 4);
    }
  return true;
}

bool groupbycontinuoustargets(const TGraph& g, std::int32_t attribute, tsmat& t) {
  tivec rows;
  g.getavailablenodes(rows);
  const std::int32_t n = rows.n;
  if (!t.allocsize(n, n)) return false;
  // A node without a known value is placed by no one: its pairs get no
  // target (0), which the layout leaves out, and stay out of the range.
  std::vector<double> v(static_cast<std::size_t>(n) + 1, 0);
  std::vector<char> known(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    extended x = 0;
    const std::string s = trimcontrols(g.attribute(rows.getvalue(i), attribute));
    known[static_cast<std::size_t>(i)] = isnumeric(s) && strtoextended(s, x, false, 0) == 0 && x < 1e37L;
    v[static_cast<std::size_t>(i)] = static_cast<double>(x);
  }
  auto pair = [&](std::int32_t i, std::int32_t j) {
    return known[static_cast<std::size_t>(i)] && known[static_cast<std::size_t>(j)];
  };
  // |v(i) - v(j)| + 0.01 mapped onto 1 to n + 1 over the known pairs: the
  // 0.01 of the pairs of a node with itself is the smallest, so the target
  // is n |v(i) - v(j)| / (max v - min v) + 1, whatever the values' unit;
  // values that do not differ (valuesdiffer) give every pair 1.
  double lo = 0, hi = 0;
  bool any = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!known[static_cast<std::size_t>(i)]) continue;
    const double x = v[static_cast<std::size_t>(i)];
    lo = any ? std::min(lo, x) : x;
    hi = any ? std::max(hi, x) : x;
    any = true;
  }
  const bool spread = valuesdiffer(lo, hi);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double d = std::fabs(v[static_cast<std::size_t>(i)] - v[static_cast<std::size_t>(j)]);
      t.fput(i, j, !pair(i, j) ? 0.0f : spread ? static_cast<float>(n * d / (hi - lo) + 1) : 1.0f);
    }
  return true;
}

const char* const groupbynoattribute = "Choose the attribute to group by.";

void groupbyattribute(TGraph& g, tlayoutsettings& s, const std::string& attribute, bool continuous) {
  // A name that is no attribute ("Select:" among them) would be made an
  // empty one, listed and saved from then on.
  const std::int32_t a = g.GetAttributePosition(attribute, false);
  if (a < 0) {
    sys::messagebox(sys::msgkind::error, groupbynoattribute);
    return;
  }
  sys::progressscope stopwindow("Begin iterations", std::max(s.iterationlimit, 1), std::max(s.iterationlimit, 1));
  tivec rows;
  g.getavailablenodes(rows);
  const std::int32_t n = rows.n;
  if (n < 1 || a < 0) return;
  smatrix target, x;
  if (target.allocsize(n, n) != 0 || x.allocsize(n, 2) != 0) return;
  if (continuous) {
    tsmat t;
    if (!groupbycontinuoustargets(g, a, t)) return;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) target.setvalue(i, j, static_cast<float>(t.fget(i, j)));
  } else {
    timat t;
    if (!groupbycategoricaltargets(g, a, t)) return;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) target.setvalue(i, j, static_cast<float>(t.iget(i, j)));
  }
  for (std::int32_t r = 1; r <= n; ++r) {
    x.setvalue(r, 1, static_cast<float>(g.node(rows.getvalue(r)).x));
    x.setvalue(r, 2, static_cast<float>(g.node(rows.getvalue(r)).y));
  }
  rescalecolumns(x, -2, 2);
  s.stressthreshold = continuous ? 1e-3L : 5e-4L;
  s.tolerancefloor = continuous ? 1e-4L : 5e-5L;
  extended previous = 1e38L, tolerance = 0.5L;
  std::int32_t limit = 100, passes = 0;
  nodestress others;
  // From the current places squeezed into [-2, 2], as the stress layouts:
  // over the targets, so that no node is flung off.
  others.dividebytargets(true);
  evector pt;
  if (pt.allocsize(2) != 0) return;
  auto stressat = [&](const evector& p) {
    return others.value(nodestressform::equaledges, static_cast<double>(p.fget(1)), static_cast<double>(p.fget(2)));
  };
  for (;;) {
    ++passes;
    if (limit < 100) limit += 10;
    if (tolerance > s.tolerancefloor) tolerance /= 2;
    for (std::int32_t c = 1; c <= n; ++c) {
      others.clear();
      for (std::int32_t j = 1; j <= n; ++j) {
        const double tj = target.getvalue(c, j);
        // Every known pair of a continuous attribute pulls, the most
        // dissimilar (targets up to n + 1) included, so the extremes stay
        // apart; categorical targets of n or more stay out.
        if (j == c || !(tj > 0) || (!continuous && !(tj < n))) continue;
        others.add(x.getvalue(j, 1), x.getvalue(j, 2), tj);
      }
      pt[1] = x.getvalue(c, 1);
      pt[2] = x.getvalue(c, 2);
      std::int32_t evaluations = 0;
      simplexminimizefn(stressat, pt, static_cast<smallint>(limit), evaluations, tolerance, 1.0L);
      x.setvalue(c, 1, static_cast<float>(pt[1]));
      x.setvalue(c, 2, static_cast<float>(pt[2]));
    }
    const extended now = stress(target, x, 2, static_cast<smallint>(std::min(n, 32767)));
    const bool converged = std::fabs(previous - now) < s.stressthreshold;
    previous = now;
    g.setcoordinates(x, true, &rows);
    g.repositiontofillscreen(false, true);
    if (g.canvas) g.draw(true);
    stopwindow.monitor().setposition(passes);
    if (stopwindow.monitor().checkstop() || passes >= s.iterationlimit || converged) break;
  }
}

}  // namespace vt::drawing
