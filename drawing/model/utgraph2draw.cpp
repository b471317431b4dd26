// Painting the displayed graph: symbols, labels, lines, self-loops, arrow
// heads, the full redraw in its fixed order, and the immediate-mode
// erasing that paints a changed piece over in the background colour.
// Everything goes to the graph's canvas and does nothing without one.
#include <cmath>
#include <exception>
#include <numbers>

#include "core/general/ugeneral.h"
#include "drawing/model/utgraph2.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using forms::tpainter;
using forms::tpaintpoint;

namespace {

// Rounds halves to the even neighbour, as every drawing formula does.
std::int32_t utgraph2draw_round(double v) { return roundhalfeven(v); }

// Pen, brush and font as they were, put back when a drawing step ends.
class utgraph2draw_keep {
 public:
  // Copies the settings by value but holds the painter by reference, so the painter must outlive
  // this object.
  explicit utgraph2draw_keep(tpainter& c)
      : c_(c),
        pc_(c.pencolor),
        pw_(c.penwidth),
        ps_(c.penstyle),
        geo_(c.geometricpen),
        bc_(c.brushcolor),
        bs_(c.brushstyle),
        font_(c.font) {}
  // Runs on every way out of the scope, including an exception. The full redraw relies on this
  // when it catches a failed link and carries on with the next one.
  ~utgraph2draw_keep() {
    c_.pencolor = pc_;
    c_.penwidth = pw_;
    c_.penstyle = ps_;
    c_.geometricpen = geo_;
    c_.brushcolor = bc_;
    c_.brushstyle = bs_;
    c_.font = font_;
  }

 private:
  tpainter& c_;
  forms::tpaintcolor pc_;
  std::int32_t pw_;
  tpenstyle ps_;
  bool geo_;
  forms::tpaintcolor bc_;
  tbrushstyle bs_;
  forms::tpaintfont font_;
};

bool utgraph2draw_broken(tpenstyle s) {
  return s == forms::psdash || s == forms::psdot || s == forms::psdashdot || s == forms::psdashdotdot;
}

// Canvas y grows downwards, so the apex is at y - c. Around (10, 10) with c 4 the corners are (6,
// 14), (10, 6) and (14, 14).
std::vector<tpaintpoint> utgraph2draw_up(std::int32_t x, std::int32_t y, std::int32_t c) {
  return {{x - c, y + c}, {x, y - c}, {x + c, y + c}};
}
std::vector<tpaintpoint> utgraph2draw_down(std::int32_t x, std::int32_t y, std::int32_t c) {
  return {{x - c, y - c}, {x, y + c}, {x + c, y - c}};
}
// The points reach one pixel further than c, to c + 1 from the centre.
std::vector<tpaintpoint> utgraph2draw_diamond(std::int32_t x, std::int32_t y, std::int32_t c) {
  return {{x - c - 1, y}, {x, y - c - 1}, {x + c + 1, y}, {x, y + c + 1}};
}
void utgraph2draw_cross(tpainter& p, std::int32_t x, std::int32_t y, std::int32_t c) {
  p.line(x - c, y, x + c, y);
  p.line(x, y - c, x, y + c);
}

// The outline of a symbol, filled with the current brush, for painting and erasing alike.
void utgraph2draw_symbol(tpainter& p, tshape s, std::int32_t x, std::int32_t y, std::int32_t c) {
  switch (s) {
    case shcircle:
      p.ellipse(x - c, y - c, x + c, y + c);
      break;
    case shsquare:
    case shbox:
    // A filled square covers the inner cross or circle as well, which is what erasing needs. When
    // painting, tnode::draw handles these two shapes itself and does not come here for them.
    case shcirclebox:
      p.rectangle(x - c, y - c, x + c, y + c);
      break;
    case shuptriangle:
      p.polygon(utgraph2draw_up(x, y, c));
      break;
    case shdowntriangle:
      p.polygon(utgraph2draw_down(x, y, c));
      break;
    case shdiamond:
      p.polygon(utgraph2draw_diamond(x, y, c));
      break;
    case shplus:
      utgraph2draw_cross(p, x, y, c);
      break;
    case shthing:
      p.polygon(utgraph2draw_up(x, y, c));
      p.polygon(utgraph2draw_down(x, y, c));
      break;
    case shroundedsquare:
      p.roundrect(x - c, y - c, x + c, y + c, c / 2, c / 2);
      break;
    default:
      break;
  }
}

}  // namespace

// ---- nodes --------------------------------------------------------------------------------

void tnode::draw(tpainter* p, const tdrawsettings& d) {
  // Every pen and brush setting the symbol needs is assigned here, so nothing depends on what was
  // drawn before. The settings are not put back afterwards.
  if (!p || !available()) return;
  p->brushcolor = displaycolor(color);
  p->brushstyle = style;
  p->pencolor = displaycolor(rimcolor);
  p->penwidth = rimsize;
  p->penstyle = forms::pssolid;
  p->geometricpen = false;
  switch (shape) {
    case shbox:
      p->rectangle(x - size, y - size, x + size, y + size);
      utgraph2draw_cross(*p, x, y, size);
      break;
    case shcirclebox: {
      const forms::tpaintcolor fill = p->brushcolor;
      // The square is filled in the rim colour first, then the circle, one pixel smaller on each
      // side, goes on top in the node's colour. The reverse order would hide the circle.
      p->brushcolor = displaycolor(rimcolor);
      p->rectangle(x - size, y - size, x + size, y + size);
      p->brushcolor = fill;
      p->ellipse(x - size + 1, y - size + 1, x + size - 1, y + size - 1);
      break;
    }
    case shplus: {
      const forms::tpaintcolor pen = p->pencolor;
      // A plus consists of lines only, so the brush has no effect and the pen must carry the
      // node's colour.
      p->pencolor = displaycolor(color);
      utgraph2draw_cross(*p, x, y, size);
      p->pencolor = pen;
      break;
    }
    default:
      utgraph2draw_symbol(*p, shape, x, y, size);
      break;
  }
  // With labeltime 1 each label is painted along with its node, so nodes drawn later can cover it.
  // TGraph::drawnodes handles the values 0 and 2 in separate passes.
  if (d.shownodelabels && d.labeltime == 1) drawlabel(p, d);
}

std::int32_t tnode::labelxpos(tpainter* p) {
  // A gap of zero or more puts the label to the right of the symbol, a negative one to the left,
  // where the text width is needed to place its right edge. With x 100, size 5, gap -3 and width
  // 40 the text starts at 52 and ends at 92.
  if (gapx >= 0) return x + size + gapx;
  std::int32_t w = 0;
  if (p) {
    p->font.size = font.size;
    w = p->textwidth(labeltext);
  }
  return x - w + gapx - size;
}

// A gap of zero or more raises the text above the symbol, a negative one lowers it. With y 100 and
// size 5, gap 3 gives 92 and gap -3 gives 103.
std::int32_t tnode::labelypos() const { return gapy >= 0 ? y - gapy - size : y - gapy; }

void tnode::drawlabel(tpainter* p, const tdrawsettings& d) {
  if (!p || !labelvisible) return;
  // A clear brush lets the picture show through behind the letters. Whether labels are shown in
  // general is for the caller to check; only the node's own flag is tested here.
  p->brushstyle = forms::bsclear;
  if (d.labelontop) {
    // Labels on top stand on a box of the background colour.
    p->brushcolor = displaycolor(d.backgroundcolor);
    p->brushstyle = forms::bssolid;
  }
  p->font.color = displaycolor(font.color);
  p->font.size = font.size;
  p->textout(labelxpos(p), labelypos(), labeltext);
}

void tnode::erase(tpainter* p, const tdrawsettings& d, bool pentoo) {
  // Works by repainting the symbol and text at the current position, so it must run before the
  // position, size, shape, gaps or label text change. Whatever lay beneath is not restored.
  if (!p) return;
  const forms::tpaintcolor bg = displaycolor(d.backgroundcolor);
  p->penwidth = rimsize;
  // The rim straddles the outline, so without the pen part of it can remain visible.
  p->penstyle = pentoo ? forms::pssolid : forms::psclear;
  p->geometricpen = false;
  p->pencolor = bg;
  p->brushcolor = bg;
  p->brushstyle = forms::bssolid;
  utgraph2draw_symbol(*p, shape, x, y, size);
  // Where the label was drawn, for either sign of the gaps.
  p->font.color = bg;
  p->font.size = font.size;
  p->textout(labelxpos(p), labelypos(), labeltext);
}

void tnode::redraw(tpainter* p, const tdrawsettings& d) {
  erase(p, d, true);
  draw(p, d);
}

void tnode::moveto(tpainter* p, const tdrawsettings& d, std::int32_t newx, std::int32_t newy) {
  // Erasing reads x and y, so it has to come before they are changed. Without a painter both
  // drawing calls return at once, but the node still moves.
  erase(p, d, true);
  x = newx;
  y = newy;
  draw(p, d);
}

void tnode::movetoward(tpainter* p, const tdrawsettings& d, std::int32_t newx, std::int32_t newy, double) {
  // Goes to the midpoint between the old place and the target, with halves to even: from 10
  // towards 15 gives 12.5 and so 12.
  moveto(p, d, utgraph2draw_round((x + newx) / 2.0), utgraph2draw_round((y + newy) / 2.0));
}

bool tnode::occupies(std::int32_t tx, std::int32_t ty) const {
  const double ddx = tx - x, ddy = ty - y;
  // The hit area is a disc of radius size, rim included, whatever the shape. The differences are
  // squared as doubles, where large distances cannot overflow an integer.
  return std::sqrt(ddx * ddx + ddy * ddy) <= size;
}

// ---- links --------------------------------------------------------------------------------

void TGraph::drawlink(std::int32_t k, bool includepoints, bool arrows) {
  tpainter* p = canvas;
  if (!p || !linkavail(k)) return;
  TLink& l = link(k);
  {
    // The inner block ends the keeper's life before heads, label and nodes are drawn, so they
    // start from the painter's former settings.
    utgraph2draw_keep keep(*p);
    p->pencolor = displaycolor(l.color);
    p->penwidth = l.size;
    p->penstyle = l.style;
    // A plain pen cannot draw wide broken lines.
    p->geometricpen = l.size > 1 && utgraph2draw_broken(l.style);
    const tnode& a = node(l.f);
    if (l.f != l.t) {
      p->line(a.x, a.y, node(l.t).x, node(l.t).y);
    } else if (settings.showselfloops) {
      p->brushstyle = forms::bsclear;  // a loop is a ring above the node
      // For a node at (100, 100) with size 5 the ring fills the box from (86, 86) to (114, 99),
      // ending just above the centre.
      p->ellipse(a.x - a.size - 9, a.y - a.size - 9, a.x + a.size + 9, a.y - 1);
    }
  }
  if (arrows) drawarrowheads(k);
  if (settings.showlinkweights && l.labelvisible) drawlinklabel(k);
  if (includepoints) {
    // The line runs from centre to centre, so the end symbols are painted again to cover its ends.
    node(l.f).draw(p, settings);
    node(l.t).draw(p, settings);
  }
}

// With att true the head sits at the l.t end, otherwise at the l.f end; T is the node pointed at
// and F the other one.
void TGraph::arrowhead(TLink& l, bool att) {
  tpainter* p = canvas;
  const tnode& T = node(att ? l.t : l.f);
  const tnode& F = node(att ? l.f : l.t);
  // dy is taken the other way round from dx, which gives the angle its usual sense with y pointing
  // up.
  const double dy = F.y - T.y, dx = T.x - F.x;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Nodes at the same spot have no direction and would divide by zero below. This also ends the
  // call for self-loops, so they get no head.
  if (length == 0) return;
  double a = std::asin(std::fabs(dy) / length);
  // The tip lies on T's rim, on the side facing F.
  double tx = std::cos(a) * T.size, ty = std::sin(a) * T.size;
  if (F.x < T.x) tx = -tx;
  if (F.y < T.y) ty = -ty;
  const tpaintpoint tip{utgraph2draw_round(T.x + tx), utgraph2draw_round(T.y + ty)};
  // The arcsine gives an angle between 0 and a quarter turn; these two steps move it to the right
  // quadrant. With both differences negative, the first gives pi - a and the second then pi + a,
  // so their order matters.
  if (dx < 0) a = std::numbers::pi - a;
  if (dy < 0) a = 2 * std::numbers::pi - a;
  const double s = l.sharpness / 360.0 * 2 * std::numbers::pi;
  // The two back corners lie headsize away from the tip, turned by sharpness degrees to either
  // side. With F at (0, 0), T at (100, 0), node size 5, headsize 10 and sharpness 30, the tip is
  // (95, 0) and the corners are (86, 5) and (86, -5).
  const tpaintpoint c1{tip.x + utgraph2draw_round(-l.headsize * std::cos(a + s)),
                       tip.y + utgraph2draw_round(l.headsize * std::sin(a + s))};
  const tpaintpoint c2{tip.x + utgraph2draw_round(-l.headsize * std::cos(a - s)),
                       tip.y + utgraph2draw_round(l.headsize * std::sin(a - s))};
  utgraph2draw_keep keep(*p);
  p->pencolor = p->brushcolor = displaycolor(l.headcolor);
  p->penwidth = 1;
  p->penstyle = forms::pssolid;
  p->geometricpen = false;
  p->brushstyle = forms::bssolid;
  p->polygon({c1, tip, c2});
  // The corners are remembered so that eraselink can paint over exactly this triangle without
  // computing it again.
  tpaintpoint* store = att ? l.thead : l.fhead;
  store[0] = c1;
  store[1] = tip;
  store[2] = c2;
  (att ? l.hasthead : l.hasfhead) = true;
}

void TGraph::drawarrowheads(std::int32_t k) {
  if (!canvas || !linkavail(k)) return;
  TLink& l = link(k);
  if (!l.usearrows) return;
  arrowhead(l, true);
  // A symmetric link gets a second head at its l.f end.
  if (l.sym) arrowhead(l, false);
}

void TGraph::drawlinklabel(std::int32_t k) {
  tpainter* p = canvas;
  if (!p || k < 1 || k > nl) return;
  const TLink& l = link(k);
  if (!validnode(l.f) || !validnode(l.t)) return;
  // A link without a text of its own shows its weight, with the link's number of decimals.
  const std::string text = l.labeltext.empty() ? realstr(0, l.labeldecimals, l.weight) : l.labeltext;
  utgraph2draw_keep keep(*p);
  p->font.size = 10;
  p->font.color = displaycolor(l.color);
  p->brushstyle = forms::bsclear;
  const tnode& a = node(l.f);
  const tnode& b = node(l.t);
  // The anchor lies a quarter of the way from l.f to l.t, so the links a to b and b to a place
  // their labels at different points. From x 0 to 100 with size 1 the text starts at 25 + 1 + 5 =
  // 31.
  p->textout(utgraph2draw_round(0.75 * a.x + 0.25 * b.x) + l.size + 5,
             utgraph2draw_round(0.75 * a.y + 0.25 * b.y) - l.size - 15, text);
}

// The line is found again from the present node positions, so this must be called before an end
// node moves.
void TGraph::eraselink(std::int32_t k) {
  tpainter* p = canvas;
  if (!p || k < 1 || k > nl) return;
  TLink& l = link(k);
  if (!validnode(l.f) || !validnode(l.t)) return;
  const forms::tpaintcolor bg = displaycolor(settings.backgroundcolor);
  utgraph2draw_keep keep(*p);
  p->pencolor = bg;
  p->penwidth = l.size;
  // A solid pen of the same width covers a broken line too, whatever its dash pattern.
  p->penstyle = forms::pssolid;
  p->geometricpen = l.size > 1 && utgraph2draw_broken(l.style);
  const tnode& a = node(l.f);
  if (l.f != l.t) {
    p->line(a.x, a.y, node(l.t).x, node(l.t).y);
  } else {
    p->brushstyle = forms::bsclear;
    p->ellipse(a.x - a.size - 9, a.y - a.size - 9, a.x + a.size + 9, a.y - 1);
  }
  // The heads were outlined with a pen of width 1, so the same pen and a solid fill cover them.
  p->penwidth = 1;
  p->geometricpen = false;
  p->brushcolor = bg;
  p->brushstyle = forms::bssolid;
  if (l.hasthead) p->polygon({l.thead[0], l.thead[1], l.thead[2]});
  if (l.sym && l.hasfhead) p->polygon({l.fhead[0], l.fhead[1], l.fhead[2]});
}

// ---- the graph ------------------------------------------------------------------------------

void TGraph::clearcanvas() const {
  tpainter* p = canvas;
  if (!p) return;
  const tdrawsettings& d = settings;
  p->brushcolor = displaycolor(d.backgroundcolor);
  p->brushstyle = forms::bssolid;
  p->fillrect(d.drawrect.left, d.drawrect.top, d.drawrect.right, d.drawrect.bottom);
}

void TGraph::draw(bool clear) {
  if (!canvas) return;
  if (clear) clearcanvas();
  for (std::int32_t k = 1; k <= nl; ++k) {
    try {
      // Heads and end nodes are left out here, because drawnodes paints them for the whole graph
      // once all the lines are down.
      drawlink(k, false, false);
    } catch (const std::exception&) {
      // The link's number alone, and the redraw goes on.
      sys::messagebox(sys::msgkind::plain, std::to_string(k));
    }
  }
  drawnodes(false);
}

// The order decides what covers what: arrow heads first, then labels if labeltime is 0, then the
// symbols, and labels last if it is 2.
void TGraph::drawnodes(bool) {
  if (!canvas) return;
  const tdrawsettings& d = settings;
  if (d.showarrowheads)
    for (std::int32_t k = 1; k <= nl; ++k) drawarrowheads(k);
  if (d.shownodelabels && d.labeltime == 0)
    for (std::int32_t i = 1; i <= np; ++i)
      if (node(i).available()) node(i).drawlabel(canvas, d);
  for (std::int32_t i = 1; i <= np; ++i) node(i).draw(canvas, d);
  if (d.shownodelabels && d.labeltime == 2)
    for (std::int32_t i = 1; i <= np; ++i)
      if (node(i).available()) node(i).drawlabel(canvas, d);
}

void TGraph::erasenode(std::int32_t ni) {
  if (!validnode(ni)) return;
  // The collected links stay in the shared list for movepoint, so this has to run for a node
  // before that node is moved. A self-loop matches both ends but is entered once.
  list.clear();
  for (std::int32_t k = 1; k <= nl; ++k)
    if (link(k).f == ni || link(k).t == ni) list.push_back(k);
  for (std::int32_t k : list) eraselink(k);
  node(ni).erase(canvas, settings, true);
}

void TGraph::movepoint(std::int32_t p, std::int32_t x, std::int32_t y) {
  if (!validnode(p)) return;
  // Uses the list as erasenode left it, without checking that it belongs to p. The links are
  // erased while p is still at its old place and drawn again, end nodes included, after the move.
  for (std::int32_t k : list) eraselink(k);
  node(p).moveto(canvas, settings, x, y);
  for (std::int32_t k : list) drawlink(k, true, settings.showarrowheads);
}

// Where nodes overlap, the lowest number wins; 0 means that no node was hit.
std::int32_t TGraph::onpoint(std::int32_t x, std::int32_t y) const {
  for (std::int32_t i = 1; i <= np; ++i)
    if (node(i).occupies(x, y)) return i;
  return 0;
}

void TGraph::putstr(std::int32_t x, std::int32_t y, const std::string& s) const {
  if (canvas) canvas->textout(x, y, s);
}

}  // namespace vt::drawing
