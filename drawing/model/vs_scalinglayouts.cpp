#include "drawing/model/vs_scalinglayouts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "drawing/model/vs_styling.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utedgelist.h"
#include "kernels/linalg/usymeigen.h"
#include "kernels/scaling/ug2minissa.h"
#include "kernels/scaling/unodestress.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"

namespace vt::drawing {

const char* const notyetimplementedmessage = "Not yet implemented.";

namespace {

// Each column of the rows that are laid out, linearly onto 0 .. 0.99 x the
// canvas height (a constant column to the middle). Rows of stacked nodes
// take no part, so they do not squeeze the picture.
template <class M>
void vsscaling_fit(const TGraph& g, M& c, const std::vector<char>& laidout) {
  const double hi = 0.99 * g.settings.imageheight();
  for (std::int32_t j = 1; j <= 2; ++j) {
    bool any = false;
    double lo = 0, top = 0;
    for (std::int32_t i = 1; i <= c.nr; ++i) {
      if (!laidout[static_cast<std::size_t>(i)]) continue;
      const double v = static_cast<double>(c.fget(i, j));
      if (!any || v < lo) lo = v;
      if (!any || v > top) top = v;
      any = true;
    }
    for (std::int32_t i = 1; i <= c.nr; ++i)
      if (laidout[static_cast<std::size_t>(i)])
        c.fput(i, j, top > lo ? hi * (static_cast<double>(c.fget(i, j)) - lo) / (top - lo) : hi / 2);
  }
}

// The ends of every available link.
std::vector<char> vsscaling_linked(const TGraph& g) {
  std::vector<char> on(static_cast<std::size_t>(g.np) + 1, 0);
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) {
      on[static_cast<std::size_t>(g.link(k).f)] = 1;
      on[static_cast<std::size_t>(g.link(k).t)] = 1;
    }
  return on;
}

// Row i to node i for the linked, available nodes; the other active nodes
// stacked at the left edge, each twice its size below the one before.
template <class M>
void vsscaling_place(TGraph& g, const M& c, const std::vector<char>& linked) {
  std::int32_t offset = 0;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& p = g.node(i);
    if (linked[static_cast<std::size_t>(i)] && p.available()) {
      p.x = static_cast<std::int32_t>(c.fget(i, 1));
      p.y = static_cast<std::int32_t>(c.fget(i, 2));
    } else if (!linked[static_cast<std::size_t>(i)] && p.active) {
      p.x = 15;
      p.y = 15 + 2 * offset;
      offset += 2 * p.size;
    }
  }
}

// A number in the general floating format (15 significant digits).
std::string vsscaling_general(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15G", v);
  return b;
}

std::vector<char> vsscaling_fitrows(const TGraph& g, const std::vector<char>& linked) {
  std::vector<char> r(linked.size(), 0);
  for (std::int32_t i = 1; i <= g.np; ++i)
    r[static_cast<std::size_t>(i)] = linked[static_cast<std::size_t>(i)] && g.nodeavail(i);
  return r;
}

}  // namespace

bool nonmetricmdslayout(TGraph& g, bool startfromcurrent, double* fstress) {
  const std::int32_t n = g.np;
  if (n < 2) return false;
  // Seconds on a few thousand nodes: the waiting window, whose Stop ends
  // the scaling with the places as they were.
  sys::progressscope scope("Begin iterations", 1, 1);
  bool allones = false;
  g.getdist(allones);
  tadjlist adj;
  if (!g.buildsymadj(adj)) return false;
  g.setdeg();
  timat d;
  std::int32_t unreached = 0;
  if (!adj.getdistances(d, unreached, n)) return false;
  tedgelist pairs;
  const std::int32_t count = n * (n - 1) / 2;
  if (!pairs.allocate(count + 2, true)) return false;
  pairs.clear();
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) pairs.addtie(i, j, d.iget(i, j));
  const std::vector<char> linked = vsscaling_linked(g);

  tsmat config;
  if (startfromcurrent || allones) {
    if (!config.allocsize(n, 2)) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      config.fput(i, 1, g.node(i).x);
      config.fput(i, 2, g.node(i).y);
    }
  }
  tmdsoptions options;
  options.needstart = !startfromcurrent;
  if (!nonmetricmdsrefusal(pairs, n, 2).empty()) return false;
  if (!nonmetricmds(pairs, config, n, options, 0, 2)) return false;
  if (fstress) *fstress = static_cast<double>(options.fstress);

  vsscaling_fit(g, config, vsscaling_fitrows(g, linked));
  vsscaling_place(g, config, linked);
  g.repositiontofillscreen(false, true);
  return true;
}

bool gowerdistances(const tadjlist& adj, tlayoutsettings& s, timat& d) {
  const std::int32_t n = adj.nr;
  std::int32_t unreached = 0;
  if (!adj.getdistances(d, unreached, -1)) return false;
  if (unreached == 0) return true;
  std::int32_t largest = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) largest = std::max(largest, d.iget(i, j));
  if (largest >= s.componentdistance) s.componentdistance = largest;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (d.iget(i, j) == -1) d.iput(i, j, largest);
  return true;
}

bool gowerlayout(TGraph& g, tlayoutsettings& s) {
  // The decomposition of n x n takes seconds on a few thousand nodes.
  sys::progressscope scope("Gower scaling", 1, 1);
  tadjlist adj;
  if (!g.buildactivenonisolateadjlist(adj, true)) return false;
  const std::int32_t n = adj.nr;
  if (n < 1) {
    g.moveisolatesaside(true);
    return true;
  }
  timat d;
  if (!gowerdistances(adj, s, d)) return false;
  tsmat x;
  if (!x.allocsize(n, 2) || !classicalscaling(d, x)) return false;
  x.rdsl = adj.rdsl;
  g.importcoordinates(x);
  g.moveisolatesaside(true);
  return true;
}

bool principalcomponentslayout(TGraph& g) {
  const std::int32_t n = g.np;
  if (n < 2) return false;
  sys::progressscope scope("Principal components", 1, 1);
  smatrix a;
  if (a.allocsize(n, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a.setvalue(i, j, i == j ? 1.0f : 0.0f);
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) {
      a.setvalue(g.link(k).f, g.link(k).t, 1);
      a.setvalue(g.link(k).t, g.link(k).f, 1);
    }
  const std::vector<char> linked = vsscaling_linked(g);
  evector ev;
  smallint count = 0;
  sys::stoparoundblocking();
  if (symeigensmatrix(a, ev, count, true) != 0) return false;
  sys::stoparoundblocking();
  tsmat c;
  if (!c.allocsize(n, 2)) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) c.fput(i, j, a.getvalue(i, j));
  vsscaling_fit(g, c, vsscaling_fitrows(g, linked));
  vsscaling_place(g, c, linked);
  g.repositiontofillscreen(true, true);
  return true;
}

// ---- scaling of tie values ----------------------------------------------------

bool ordinationtargets(const TGraph& g, const tordinationsettings& o, tsmat& t) {
  if (!g.buildactivevaluedmatrix(t, o.relnum, 0)) return false;
  t.symmetrize(3);
  const std::int32_t n = t.nr;
  constexpr double missing = 1e37;
  double lo = 0, hi = 0;
  bool any = false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double v = static_cast<double>(t.fget(i, j));
      if (v >= missing) continue;
      if (!any || v < lo) lo = v;
      if (!any || v > hi) hi = v;
      any = true;
    }
  // Cells that do not differ (valuesdiffer, whatever their unit) keep a range of 1.
  const double range = valuesdiffer(lo, hi) ? hi - lo : 1;
  const double middle = (hi + lo) / (2 * range);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double v = static_cast<double>(t.fget(i, j));
      double r;
      if (v < missing) r = o.dissimilarities ? (v - lo) / range : 1 - (v - lo) / range;
      else if (i == j) r = 0;
      else r = o.dissimilarities ? middle : 1 - middle;
      t.fput(i, j, r);
    }
  if (o.nearesteuclidean && n >= 3) {
    smatrix s;
    if (s.allocsize(n, n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) s.setvalue(i, j, static_cast<float>(t.fget(i, j)));
    extended c = 0;
    if (additiveconstant(s, c, static_cast<smallint>(n))) return false;  // stopped
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) t.fput(i, j, s.getvalue(i, j));
  }
  return true;
}

bool ordinationlayout(TGraph& g, const tlayoutsettings& s, const tordinationsettings& o,
                      const std::function<void(const std::string&)>& memo) {
  if (o.method != orditerative) {
    sys::messagebox(sys::msgkind::information, notyetimplementedmessage);
    return false;
  }
  tsmat t;
  if (!ordinationtargets(g, o, t)) return false;
  const std::int32_t n = t.nr;
  if (n < 2) return false;
  smatrix target, x;
  if (target.allocsize(n, n) != 0 || x.allocsize(n, 2) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) target.setvalue(i, j, static_cast<float>(t.fget(i, j)));
  {
    smatrix c;
    if (c.allocsize(n, n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) c.setvalue(i, j, target.getvalue(i, j));
    evector ev;
    std::int32_t dims = 0;
    if (!classicalmds(c, ev, dims)) dims = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= 2; ++j) x.setvalue(i, j, j <= dims ? c.getvalue(i, j) : 0.5f);
  }

  auto say = [&](const std::string& line) {
    if (memo) memo(line);
  };
  say("Iteration:  Stress");
  sys::progressscope bar("Begin iterations", 100, 100);
  nodestress others;
  evector pt;
  if (pt.allocsize(2) != 0) return false;
  extended tolerance = 0.01L, stressnow = 1e38L;
  std::int32_t passes = 0, converged = 0;
  while (passes < 100 && converged < 6) {
    ++passes;
    if (tolerance > s.tolerancefloor) tolerance /= 2;
    for (std::int32_t c = 1; c <= n; ++c) {
      others.clear();
      for (std::int32_t j = 1; j <= n; ++j) {
        const float tj = target.getvalue(c, j);
        if (j != c && tj < 1e37f) others.add(x.getvalue(j, 1), x.getvalue(j, 2), tj);
      }
      pt[1] = x.getvalue(c, 1);
      pt[2] = x.getvalue(c, 2);
      std::int32_t evaluations = 0;
      simplexminimizefn(
          [&](const evector& p) {
            return others.value(nodestressform::distances, static_cast<double>(p.fget(1)),
                                static_cast<double>(p.fget(2)));
          },
          pt, 100, evaluations, tolerance, 1.0L);
      x.setvalue(c, 1, static_cast<float>(pt[1]));
      x.setvalue(c, 2, static_cast<float>(pt[2]));
    }
    const extended previous = stressnow;
    stressnow = stress(target, x, 2, static_cast<smallint>(n));
    if (std::fabs(previous - stressnow) < s.stressthreshold) ++converged;
    if (bar.monitor().checkstop()) break;
    bar.monitor().setposition(passes);
    say(std::to_string(passes) + ":  " + vsscaling_general(static_cast<double>(stressnow)));
  }
  // Row i belongs to the i-th available node: place through the row map.
  tsmat placed;
  if (!placed.allocsize(n, 2)) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) placed.fput(i, j, x.getvalue(i, j));
  placed.rdsl = t.rdsl;
  g.setcoordinates(placed, true, &placed.rdsl);
  return true;
}

// ---- attributes as coordinates ------------------------------------------------

void attributelayout(TGraph& g, std::int32_t xattr, std::int32_t yattr) {
  auto value = [&](std::int32_t i, std::int32_t a, double& v) {
    const std::string t = trimcontrols(g.attribute(i, a));
    if (!isnumeric(t)) return false;
    extended e = 0;
    strtoextended(t, e, false, 0);
    v = static_cast<double>(e);
    return e < 1E37L;  // a missing number is no place
  };
  std::vector<std::int32_t> rows;
  std::vector<double> xs, ys;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& p = g.node(i);
    if (!p.available()) continue;
    double x = p.x, y = p.y, v = 0;
    if (xattr >= 0) {
      if (value(i, xattr, v)) x = v;
      else p.active = false;
    }
    if (yattr >= 0) {
      if (value(i, yattr, v)) y = -v;
      else p.active = false;
    }
    if (!p.available()) continue;
    rows.push_back(i);
    xs.push_back(x);
    ys.push_back(y);
  }
  // Each column onto the drawing's width or height, as the import of
  // coordinates does; a column without spread (one node, equal values)
  // has no such map and puts its nodes in the middle of that axis.
  auto place = [&](const std::vector<double>& v, std::int32_t extent, bool isx) {
    if (v.empty()) return;
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    for (std::size_t k = 0; k < v.size(); ++k) {
      tnode& p = g.node(rows[k]);
      const std::int32_t at =
          *hi > *lo ? roundhalfeven((v[k] - *lo) * extent / (*hi - *lo)) : roundhalfeven(extent / 2.0);
      (isx ? p.x : p.y) = at;
    }
  };
  place(xs, g.settings.drawrect.right, true);
  place(ys, g.settings.drawrect.bottom, false);
  g.repositiontofillscreen(false, true);
}

}  // namespace vt::drawing
