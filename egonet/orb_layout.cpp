// The ego network layouts: wheel, wheel with spokes by a variable, spring embedding.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "egonet/orb_graph.h"
#include "foundation/uglobalrandom.h"
#include "kernels/graphs/uadjlist.h"
#include "platform/system/folders.h"

namespace vt::egonet {

// Four points come out as (0, 1), (1, 0), (0, -1) and (-1, 0). copyfromcoordinates puts the
// smallest y at the top, so point 0 ends at the bottom.
void tcoordinates::circle() {
  const int count = n();
  for (int i = 0; i < count; ++i) {
    const double a = 2 * M_PI * i / count;
    // sin(pi) is 1E-16, not 0: left so, two alters would be stretched to
    // opposite corners instead of one above the other.
    const double sx = std::sin(a), cy = std::cos(a);
    x[static_cast<std::size_t>(i)] = std::abs(sx) < 1E-9 ? 0 : sx;
    y[static_cast<std::size_t>(i)] = std::abs(cy) < 1E-9 ? 0 : cy;
  }
}

void tcoordinates::circlewithattribute(std::vector<double> cent) {
  circle();
  // Values belong to points by position; a short cent is filled up with 0, which puts those points
  // at the centre.
  cent.resize(x.size(), 0);
  double top = 0;
  bool any = false;
  for (double v : cent)
    if (v < 1E37) top = any ? std::max(top, v) : v, any = true;
  std::vector<bool> unknown(cent.size());
  for (std::size_t i = 0; i < cent.size(); ++i) {
    unknown[i] = cent[i] >= 1E37;
    // Values 2, 4 and missing give a top of 4 and lengths 0.5, 1 and 0; a top of 0 is not divided
    // by.
    cent[i] = unknown[i] ? 0 : (top != 0 ? cent[i] / top : cent[i]);
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double len = std::hypot(x[i], y[i]);
    x[i] = len > 0 ? cent[i] * x[i] / len : 0;
    y[i] = len > 0 ? cent[i] * y[i] / len : 0;
  }
  // A side file for the user to look at: the scratch folder, never the
  // current folder, where it would replace a dataset of the same name.
  tsmatds m;
  const auto count = static_cast<std::int32_t>(x.size());
  if (count == 0 || !m.allocsize(count, 2, 1)) return;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // A point without a spoke length has no place on the wheel.
    m.setvalue(i, 1, unknown[k] ? static_cast<float>(missingvalue) : static_cast<float>(x[k]));
    m.setvalue(i, 2, unknown[k] ? static_cast<float>(missingvalue) : static_cast<float>(y[k]));
  }
  const std::string folder = scratchfolder.empty() ? sys::tempfolder() : scratchfolder;
  m.save(folder + "/coords");
}

// Points follow node order and keep each node's key, which lines the alters up with their values
// and lets copyfromcoordinates find the nodes again.
void TGraph::copytocoordinates(int exceptnode) {
  c.clear();
  for (const auto& n : nodes)
    if (n->key != exceptnode) c.appendpoint(n->key, n->coords.x, n->coords.y);
}

// Stretches the points over the picture inside the margins, each axis by its own range, and writes
// pixels to the nodes. An empty list has to return early, as it has no extremes to dereference.
void TGraph::copyfromcoordinates(bool square) {
  if (c.n() == 0) return;
  int w = canvaswidth() - leftmargin - rightmargin, h = canvasheight() - topmargin - bottommargin;
  int xoff = 0, yoff = 0;
  if (square) {
    // The offset is taken before the longer side is cut: 400 by 200 gives xoff 100, then w 200.
    if (w > h) xoff = (w - h) / 2, w = h;
    else yoff = (h - w) / 2, h = w;
  }
  const auto [x0, x1] = std::minmax_element(c.x.begin(), c.x.end());
  const auto [y0, y1] = std::minmax_element(c.y.begin(), c.y.end());
  const double xmin = *x0, ymin = *y0;
  // Points that share one x or y have range 0; dividing by 1 instead puts them at the low end of
  // that axis.
  const double xr = *x1 - xmin != 0 ? *x1 - xmin : 1, yr = *y1 - ymin != 0 ? *y1 - ymin : 1;
  for (int k = 0; k < c.n(); ++k) {
    const auto uk = static_cast<std::size_t>(k);
    tnode& nd = *nodes.at(static_cast<std::size_t>(c.node[uk]));
    // The caption's width is taken off to leave room for the text: with w 400, zoom 1 and a 50
    // pixel caption, the rightmost point lands 350 pixels past the offset.
    nd.coords.x = static_cast<int>(std::lround((w - textwidth(nd.caption)) * zoomfactorx * (c.x[uk] - xmin) / xr)) +
                  leftmargin + xoff;
    nd.coords.y = static_cast<int>(std::lround(h * zoomfactory * (c.y[uk] - ymin) / yr)) + topmargin + yoff;
  }
}

// The ego is not among the points, so it keeps the place it had.
void TGraph::egolayout(int ego) {
  copytocoordinates(ego);
  c.circle();
  copyfromcoordinates(false);
}

void TGraph::egolayoutwithattribute(int ego, const std::vector<double>& cent) {
  copytocoordinates(ego);
  c.circlewithattribute(cent);
  // Added after the wheel is made, so the ego takes up no angle and is not in the saved dataset.
  // It is the last point, which k + 1 in the loop below leaves out.
  c.appendpoint(ego, 0, 0);
  copyfromcoordinates(true);
  // An alter whose value is unknown has no spoke: on the ego (length 0) it
  // would be hidden, so it is set apart and in sight, as the isolates of the
  // spring layout are: at the left margin, stacked from the top.
  int y = topmargin;
  for (std::size_t k = 0; k + 1 < c.node.size() && k < cent.size(); ++k)
    if (cent[k] >= 1E37) {
      tnode& nd = *nodes.at(static_cast<std::size_t>(c.node[k]));
      nd.coords = {leftmargin, y};
      y += 3 * nd.marker.size;
    }
}

void TGraph::setcoordinatesrandomly() {
  const int w = std::max(1, canvaswidth() - leftmargin - rightmargin);
  const int h = std::max(1, canvasheight() - topmargin - bottommargin);
  for (auto& n : nodes)
    if (n->available()) {
      n->coords.x = leftmargin + static_cast<int>(randombelow(static_cast<std::uint32_t>(w)));
      n->coords.y = topmargin + static_cast<int>(randombelow(static_cast<std::uint32_t>(h)));
    }
}

// A self-link adds 2 to its node. stdlayout and moveisolatesaside rely on these counts only to
// tell zero from more.
void TGraph::calcdegree() {
  for (auto& n : nodes)
    if (n->available()) n->degree = 0;
  for (auto& l : links)
    if (l->available()) ++l->f->degree, ++l->t->degree;
}

void TGraph::moveisolatesaside() {
  int y = topmargin;
  for (auto& n : nodes)
    if (n->available() && n->degree == 0) {
      n->coords = {leftmargin, y};
      y += 3 * n->marker.size;
    }
}

void TGraph::stdlayout() {
  // The nodes with ties, symmetric, as neighbour lists (1-based rows).
  calcdegree();
  // Row 0 is a placeholder, so a rowof of 0 means the node has no row, being isolated or
  // unavailable.
  std::vector<int> rowof(nodes.size(), 0), nodeofrow(1, -1);
  for (const auto& n : nodes)
    if (n->available() && n->degree > 0) {
      nodeofrow.push_back(n->key);
      rowof[static_cast<std::size_t>(n->key)] = static_cast<int>(nodeofrow.size()) - 1;
    }
  const int npt = static_cast<int>(nodeofrow.size()) - 1;
  std::vector<std::vector<int>> nb(static_cast<std::size_t>(npt) + 1);
  auto arc = [&nb](int a, int b) {
    auto& r = nb[static_cast<std::size_t>(a)];
    // Links both ways or repeated between two nodes still give one neighbour entry on each side.
    if (std::find(r.begin(), r.end(), b) == r.end()) r.push_back(b);
  };
  for (const auto& l : links) {
    if (!l->available()) continue;
    const int a = rowof[static_cast<std::size_t>(l->f->key)], b = rowof[static_cast<std::size_t>(l->t->key)];
    if (a > 0 && b > 0) arc(a, b), arc(b, a);
  }
  int2way lists(static_cast<std::size_t>(npt) + 1);
  for (int i = 1; i <= npt; ++i) {
    auto& r = nb[static_cast<std::size_t>(i)];
    std::sort(r.begin(), r.end());
    lists[static_cast<std::size_t>(i)].push_back(static_cast<std::int32_t>(r.size()));
    for (int b : r) lists[static_cast<std::size_t>(i)].push_back(b);
  }
  std::vector<std::vector<double>> prox(static_cast<std::size_t>(npt),
                                        std::vector<double>(static_cast<std::size_t>(npt)));
  for (int i = 1; i <= npt; ++i) {
    tivec levels;
    bfslevels(lists, npt, levels, i);
    for (int j = 1; j <= npt; ++j) {
      const std::int32_t lv = levels.cell[static_cast<std::size_t>(j)];
      // Levels count from 1 at the start node, so a neighbour's level 2 becomes distance 1; a node
      // without a level gets compdist, 4 by default.
      prox[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = lv > 0 ? lv - 1 : compdist;
    }
  }
  // The fit starts from random places, so its result can differ between runs. springmds then
  // changes c in place, and the isolates, which are not in c, are moved last.
  setcoordinatesrandomly();
  c.clear();
  for (int i = 1; i <= npt; ++i) {
    const tnode& n = *nodes[static_cast<std::size_t>(nodeofrow[static_cast<std::size_t>(i)])];
    c.appendpoint(n.key, n.coords.x, n.coords.y);
  }
  springpasses = springmds(c.x, c.y, prox);
  copyfromcoordinates(false);
  moveisolatesaside();
}

// ---- the spring embedding ------------------------------------------------------

namespace {

struct springfit {
  std::vector<double>& x;
  std::vector<double>& y;
  const std::vector<std::vector<double>>& g;

  // Misfit of point p if it stood at (px, py): squared errors relative to each target, over the
  // summed squared distances. One other point at distance 2 with target 1 gives sqrt(1 / 4) = 0.5.
  // Path lengths stay below the number of points, so in stdlayout only a compdist target can be
  // large enough to be skipped.
  double local(std::size_t p, double px, double py) const {
    const double npt = static_cast<double>(x.size());
    double t = 0, s = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (i == p || g[p][i] >= npt) continue;
      const double si = (px - x[i]) * (px - x[i]) + (py - y[i]) * (py - y[i]);
      t += si;
      if (g[p][i] > 0) {
        const double d = std::sqrt(std::max(si, 3E-4)) - g[p][i];
        s += d * d / (g[p][i] * g[p][i]);
      }
    }
    return t < 1E-7 ? 0 : std::sqrt(s / t);
  }
  // Misfit of the whole picture, each pair once. Unlike local it skips no pair and does not weight
  // by target; springmds uses it only to decide when to stop.
  double global() const {
    double t = 0, s = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const double d2 = (x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]);
        t += d2;
        const double d = std::sqrt(d2) - g[i][j];
        s += d * d;
      }
    return t == 0 ? 1 : std::sqrt(s / t);
  }
  // Nelder-Mead over point p's two coordinates; the best vertex kept.
  void move(std::size_t p, double tol) {
    // The first triangle includes the point's present place and the best vertex is never given up,
    // so a move cannot raise the point's local misfit.
    std::array<std::array<double, 2>, 3> v = {{{x[p], y[p]}, {x[p] + 1, y[p]}, {x[p], y[p] + 1}}};
    std::array<double, 3> f{};
    int evals = 0;
    auto eval = [&](const std::array<double, 2>& q) {
      ++evals;
      return local(p, q[0], q[1]);
    };
    for (int k = 0; k < 3; ++k) f[static_cast<std::size_t>(k)] = eval(v[static_cast<std::size_t>(k)]);
    for (;;) {
      std::array<std::size_t, 3> o = {0, 1, 2};
      std::sort(o.begin(), o.end(), [&f](std::size_t a, std::size_t b) { return f[a] < f[b]; });
      const std::size_t lo = o[0], nhi = o[1], hi = o[2];
      const double sum = std::abs(f[hi]) + std::abs(f[lo]);
      // The small-sum test comes first to avoid 0 / 0 when the misfits vanish. The limit is
      // checked once per round, and a round can add four evaluations, so the count may reach 103.
      if (sum < 3E-4 || 2 * std::abs(f[hi] - f[lo]) / sum < tol || evals >= 100) {
        x[p] = v[lo][0];
        y[p] = v[lo][1];
        return;
      }
      const std::array<double, 2> cen = {(v[lo][0] + v[nhi][0]) / 2, (v[lo][1] + v[nhi][1]) / 2};
      auto tryfac = [&](double fac) {
        // fac places the trial on the line from cen through the worst vertex: with cen (0, 0) and
        // worst (1, 0), -1 gives (-1, 0) and 0.5 gives (0.5, 0).
        const std::array<double, 2> q = {cen[0] + fac * (v[hi][0] - cen[0]), cen[1] + fac * (v[hi][1] - cen[1])};
        const double fq = eval(q);
        if (fq < f[hi]) v[hi] = q, f[hi] = fq;
        return fq;
      };
      const double fr = tryfac(-1);
      if (fr <= f[lo]) {
        // The mirrored point has by now replaced the worst vertex, so a factor of 2 goes further
        // the same way.
        tryfac(2);
      } else if (fr >= f[nhi]) {
        const double keep = f[hi];
        // If pulling the worst vertex halfway in does not improve it, the other two are halved
        // towards the best one.
        if (tryfac(0.5) >= keep)
          for (std::size_t k : {nhi, hi}) {
            v[k] = {(v[k][0] + v[lo][0]) / 2, (v[k][1] + v[lo][1]) / 2};
            f[k] = eval(v[k]);
          }
      }
    }
  }
};

void rescale(std::vector<double>& v) {
  if (v.empty()) return;
  const auto [a, b] = std::minmax_element(v.begin(), v.end());
  // Copied out before the loop overwrites the elements a and b point to. 10, 20 and 30 become -2,
  // 0 and 2, which brings pixels near the scale of the targets.
  const double lo = *a, range = *b - *a;
  for (double& x : v) x = range == 0 ? 0 : -2 + 4 * (x - lo) / range;
}

}  // namespace

int springmds(std::vector<double>& x, std::vector<double>& y, const std::vector<std::vector<double>>& prox) {
  rescale(x);
  rescale(y);
  springfit fit{x, y, prox};
  double stress = 1E38, tol = 0.5;
  int pass = 0;
  while (pass < 20) {
    ++pass;
    // The tolerance goes 0.1, 0.02, 0.004 and so on, so early passes are rough and later ones
    // finer. Points move one at a time, each seeing the new places of those before it.
    if (tol > 1E-6) tol /= 5;
    for (std::size_t p = 0; p < x.size(); ++p) fit.move(p, tol);
    const double g = fit.global();
    // The starting stress of 1E38 keeps the first pass from counting as settled, so there are at
    // least 2 passes and at most 20.
    const bool settled = std::abs(stress - g) < 1E-4;
    stress = g;
    if (settled) break;
  }
  return pass;
}

}  // namespace vt::egonet
