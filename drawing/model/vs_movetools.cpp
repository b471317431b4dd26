/*
 * Changes node positions in bulk and decides which links are active from a choice of relations.
 * The position routines work directly on the graph's nodes, rounding turned or fitted coordinates
 * half to even. Relation stepping joins the two: it selects one relation, applies it to the links,
 * and only then lays the picture out and fits it to the old positions.
 */
#include "drawing/model/vs_movetools.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/general/ugeneral.h"
#include "drawing/model/vs_relayout.h"
#include "kernels/scaling/uscaling.h"

namespace vt::drawing {

const char* const relationoperators[5] = {"  >", "  >=", "  =", "  <=", "  <"};

void ttoolboxsettings::setshifttext(const std::string& s) {
  if (s.empty()) return;
  // The limits themselves are accepted: "1000" is taken, "1001" leaves the old amount.
  std::int32_t v = shiftamount;
  if (strtoint(s, v, false, 2147483647) == 0 && v >= -shiftamountmax && v <= shiftamountmax) shiftamount = v;
}

void ttoolboxsettings::setzoomtext(const std::string& s) {
  if (s.empty()) return;
  double v = 0;
  // A number of 1e37 or more counts as missing and gives 0.1 too.
  zoomratio = strtodouble(s, v, false, 0.1) == 0 && v < 1e37 ? v : 0.1;
}

void rotatepicture(TGraph& g, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  const std::int32_t w = g.settings.canvaswidth(), h = g.settings.canvasheight();
  g.setdeg();
  g.recenter(w, h, true);
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& p = g.node(i);
    if (!p.available() || p.deg <= 0) continue;
    // Both old coordinates are copied first, since p.x is overwritten before p.y is worked out
    // from it. At 90 degrees (100, 0) becomes (0, -100), off the canvas, hence the second
    // recentring.
    const double x = p.x, y = p.y;
    p.x = roundhalfeven(c * x + s * y);
    p.y = roundhalfeven(-s * x + c * y);
  }
  g.recenter(w, h, true);
}

void flippicture(TGraph& g, bool vertical) {
  const std::int32_t w = g.settings.canvaswidth(), h = g.settings.canvasheight();
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& p = g.node(i);
    if (!p.available()) continue;
    if (vertical) p.y = h - p.y;
    else p.x = w - p.x;
  }
  g.recenter(w, h, false);
}

void shiftpicture(TGraph& g, std::int32_t dx, std::int32_t dy) {
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& p = g.node(i);
    if (!p.available()) continue;
    p.x += dx;
    p.y += dy;
  }
}

double trelationselection::cut() const {
  double v = 0;
  return strtodouble(cuttext, v, false, 0) == 0 && v < 1e37 ? v : 0;
}

void applyrelationselection(TGraph& g, const trelationselection& sel) {
  const double cut = sel.cut();
  // Checked entries beyond rlist are ignored. The variable only ends as the last checked relation,
  // so it is used just when j is 1.
  std::int32_t j = 0, only = 0;
  for (std::size_t r = 0; r < sel.checked.size() && r < g.rlist.size(); ++r)
    if (sel.checked[r]) {
      ++j;
      only = static_cast<std::int32_t>(r) + 1;
    }
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (!l.alive) continue;
    std::int32_t ties = 0;
    for (std::size_t r = 0; r < sel.checked.size() && r < g.rlist.size(); ++r)
      if (sel.checked[r] && l.istie(static_cast<std::int32_t>(r) + 1, sel.op, cut)) ++ties;
    // With three relations checked and two ties found, OR shows the link and AND hides it. With
    // none checked, OR hides every alive link.
    l.active = sel.useand ? ties == j : ties > 0;
  }
  g.currentrel = j == 1 ? only : 0;
  g.currentop = sel.op;
  g.currentcut = sel.cuttext;
}

void steprelation(TGraph& g, const tlayoutsettings& s, trelationselection& sel, bool reposition) {
  const auto nrel = static_cast<std::int32_t>(g.rlist.size());
  if (nrel < 1) return;
  sel.checked.assign(static_cast<std::size_t>(nrel), 0);
  sel.step = sel.step + 1 >= nrel ? 0 : sel.step + 1;
  sel.checked[static_cast<std::size_t>(sel.step)] = 1;
  applyrelationselection(g, sel);
  if (!reposition || g.np < 1) return;
  smatrix before, after, rotated;
  if (before.allocsize(g.np, 2) != 0 || after.allocsize(g.np, 2) != 0) return;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    // before keeps the old positions as the target of the fit; after starts as a copy and is laid
    // out anew.
    before.setvalue(i, 1, static_cast<float>(g.node(i).x));
    before.setvalue(i, 2, static_cast<float>(g.node(i).y));
    after.setvalue(i, 1, static_cast<float>(g.node(i).x));
    after.setvalue(i, 2, static_cast<float>(g.node(i).y));
  }
  relayoutcoordinates(g, s, after, mdsdistances, 2);
  const double hi = 0.99 * g.settings.imageheight();
  rescalecolumns(after, 0, static_cast<float>(hi));
  procrustesrotate(rotated, before, after);
  // Without a full fitted matrix the nodes stay where they were, though the new relation is
  // already applied.
  if (rotated.nr != g.np) return;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    g.node(i).x = roundhalfeven(rotated.getvalue(i, 1));
    g.node(i).y = roundhalfeven(rotated.getvalue(i, 2));
  }
  g.repositiontofillscreen(false, true);
}

}  // namespace vt::drawing
