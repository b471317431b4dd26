// The ego network drawing model: nodes, links, the picture and the mouse.
#include "egonet/orb_graph.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "egonet/orb_data.h"
#include "foundation/uglobalrandom.h"
#include "platform/dataset/clientdataset.h"
#include "textforms/ustringdb.h"

namespace vt::egonet {

bool tnode::occupies(int x, int y) const {
  const double dx = x - coords.x, dy = y - coords.y;
  // The edge counts as a hit: with size 8, a point 5 across and 6 down is 7.8 away and hits, while
  // 6 and 6 is 8.5 away and misses.
  return std::sqrt(dx * dx + dy * dy) <= marker.size;
}

bool tlink::occupies(int x, int y) const {
  if (!f || !t) return false;
  const double ax = f->coords.x, ay = f->coords.y, bx = t->coords.x, by = t->coords.y;
  const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  // Coinciding ends, as in a self-link, give no direction and would divide by zero below.
  if (len2 == 0) return false;
  const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
  // cross over the link's length is the distance from the line, so this accepts points nearer than
  // the square root of 3, about 1.7 pixels.
  return cross * cross / len2 < 3;
}

TGraph::TGraph() = default;

// Appends a node whose key is its index in nodes; onpoint returns that key and the layouts index
// by it, so reordering the list would break both. An empty id becomes the key as text, an empty
// label the id, and a negative x or y is drawn at random on its own. The pointer returned stays
// valid while nodes grows, since the list holds unique_ptrs.
tnode* TGraph::addnode(const std::string& idstr, int ukey, const std::string& labstr, int x, int y) {
  auto n = std::make_unique<tnode>();
  n->key = static_cast<int>(nodes.size());
  n->id = idstr.empty() ? std::to_string(n->key) : idstr;
  n->caption.text = labstr.empty() ? n->id : labstr;
  n->userkey = ukey;
  n->coords.x = x >= 0 ? x : static_cast<int>(randombelow(static_cast<std::uint32_t>(std::max(1, canvaswidth()))));
  n->coords.y = y >= 0 ? y : static_cast<int>(randombelow(static_cast<std::uint32_t>(std::max(1, canvasheight()))));
  nodes.push_back(std::move(n));
  return nodes.back().get();
}

tlink* TGraph::addlink(tnode* f, tnode* t, int uk) {
  auto l = std::make_unique<tlink>();
  l->id = static_cast<int>(links.size());
  l->userkey = uk;
  // Both ends or neither: if one is null the link keeps two null pointers, and available() then
  // leaves it out of drawing, hit tests and degrees.
  if (f && t) l->f = f, l->t = t;
  links.push_back(std::move(l));
  return links.back().get();
}

// Links hold bare pointers into nodes, so neither list may outlive the other, nor may the chosen
// and hovered indexes.
void TGraph::clear() {
  links.clear();
  nodes.clear();
  nodechosen = linechosen = currentnode = currentline = -1;
}

tnode* TGraph::findnodebyid(const std::string& s, bool ignorecase) const {
  for (const auto& n : nodes)
    if (ignorecase ? asciilower(n->id) == asciilower(s) : n->id == s) return n.get();
  return nullptr;
}

int TGraph::canvaswidth() const { return image ? image->width() : 1; }
int TGraph::canvasheight() const { return image ? image->height() : 1; }

int TGraph::textwidth(const tcaption& c) const {
  if (!image || !c.visible) return 0;
  forms::tcanvas& cv = image->canvas();
  cv.font.size = c.size;
  return cv.textwidth(c.text);
}

void TGraph::clearcanvas() {
  if (!image) return;
  forms::tcanvas& cv = image->canvas();
  cv.brushcolor = backgroundcolor;
  cv.brushclear = false;
  cv.fillrect(0, 0, image->width(), image->height());
}

void TGraph::drawnode(tnode& n, bool erase) {
  if (!image || !n.available()) return;
  forms::tcanvas& cv = image->canvas();
  const int r = n.marker.size, x = n.coords.x, y = n.coords.y;
  cv.brushclear = false;
  cv.brushcolor = erase ? backgroundcolor : n.marker.color;
  cv.pencolor = erase ? backgroundcolor : n.rim.color;
  cv.penwidth = n.rim.size;
  cv.ellipse(x - r, y - r, x + r, y + r);
  if (!n.caption.visible) return;
  cv.brushclear = !n.caption.ontop;
  cv.brushcolor = backgroundcolor;
  cv.font.size = n.caption.size;
  cv.font.color = erase ? backgroundcolor : n.caption.color;
  // With both gaps zero or more the caption goes right of the marker and above it; a negative gap
  // moves it to the left side. At x = y = 100 with radius 8 and gaps 3 and 5, the text is placed
  // at 111, 87.
  const bool ahead = n.caption.gapx >= 0 && n.caption.gapy >= 0;
  const int lx = ahead ? x + r + n.caption.gapx : x - cv.textwidth(n.caption.text) + n.caption.gapx - r;
  const int ly = ahead ? y - n.caption.gapy - r : y - n.caption.gapy;
  cv.textout(lx, ly, n.caption.text);
}

void TGraph::drawlink(tlink& l) {
  if (!image || !l.available()) return;
  forms::tcanvas& cv = image->canvas();
  cv.pencolor = l.line.color;
  cv.penwidth = l.line.size;
  const tpoint f = l.f->coords, t = l.t->coords;
  if (l.f == l.t) {
    // The loop's radius is 10 pixels more than the marker's, so it shows around the node drawn
    // over it later.
    const int r = l.f->marker.size + 10;
    cv.brushclear = true;
    cv.ellipse(f.x - r, f.y - r, f.x + r, f.y + r);
    cv.brushclear = false;
  } else {
    cv.moveto(f.x, f.y);
    cv.lineto(t.x, t.y);
  }
  const double dist = std::hypot(f.x - t.x, f.y - t.y);
  if (directed && l.arrowhead.visible && dist > 0) {
    // theta is the slope from 0 to 90 degrees, whatever the direction; the signs are put back
    // below. The tip lies on the receiver's edge, where the marker does not hide it. From (0, 0)
    // to (30, 40) with radius 8, tx and ty become -4.8 and -6.4 and the tip is (25.2, 33.6).
    const double theta = std::asin(std::abs(f.y - t.y) / dist);
    const double r = l.t->marker.size;
    double tx = r * std::cos(theta), ty = r * std::sin(theta);
    if (f.x < t.x) tx = -tx;
    if (f.y < t.y) ty = -ty;
    const double tipx = t.x + tx, tipy = t.y + ty;
    // phi is the link's full direction, counted counterclockwise; screen y grows downward, hence
    // the plus for y in corner. From (0, 0) to (30, 40) it is 360 - 53.1 = 306.9 degrees, and the
    // two rear corners lie at sharpness degrees to either side of it.
    double phi = theta;
    if (t.x - f.x < 0) phi = M_PI - phi;
    if (f.y - t.y < 0) phi = 2 * M_PI - phi;
    const double s = l.arrowhead.sharpness * M_PI / 180, len = l.arrowhead.size;
    auto corner = [&](double a) {
      return tpoint{static_cast<int>(std::lround(tipx - len * std::cos(a))),
                    static_cast<int>(std::lround(tipy + len * std::sin(a)))};
    };
    l.arrowhead.head1 = corner(phi + s);
    l.arrowhead.head2 = {static_cast<int>(std::lround(tipx)), static_cast<int>(std::lround(tipy))};
    l.arrowhead.head3 = corner(phi - s);
    if (QPainter* p = cv.painter()) {
      const QColor c(forms::redof(l.arrowhead.color), forms::greenof(l.arrowhead.color),
                     forms::blueof(l.arrowhead.color));
      p->save();
      p->setPen(c);
      p->setBrush(c);
      p->drawPolygon(
          QPolygon({QPoint(l.arrowhead.head1.x, l.arrowhead.head1.y), QPoint(l.arrowhead.head2.x, l.arrowhead.head2.y),
                    QPoint(l.arrowhead.head3.x, l.arrowhead.head3.y)}));
      p->restore();
    }
  }
  if (l.caption.visible && !l.caption.text.empty()) {
    l.caption.gapx = 5;
    l.caption.gapy = 15;
    cv.font.size = l.caption.size;
    cv.font.color = l.caption.color;
    // A quarter of the way from sender to receiver, so links in opposite directions between two
    // nodes keep their captions apart.
    const int x = static_cast<int>(std::lround(0.75 * f.x + 0.25 * t.x)) + l.caption.gapx + l.caption.size;
    const int y = static_cast<int>(std::lround(0.75 * f.y + 0.25 * t.y)) - l.caption.gapy - l.caption.size;
    cv.textout(x, y, l.caption.text);
  }
}

void TGraph::draw(bool clear) {
  if (!image) return;
  if (clear) clearcanvas();
  for (auto& l : links) drawlink(*l);
  for (auto& n : nodes) drawnode(*n, false);
}

int TGraph::onpoint(int x, int y) const {
  for (const auto& n : nodes)
    if (n->available() && n->occupies(x, y)) return n->key;
  return -1;
}

int TGraph::online(int x, int y) const {
  for (const auto& l : links)
    if (l->available() && l->occupies(x, y)) return l->id;
  return -1;
}

void TGraph::mousedown(int button, int x, int y) {
  if (nodes.empty()) return;
  mousehasmoved = false;
  mouseisdown = true;
  mousebutton = button;
  nodechosen = onpoint(x, y);
  // A node and a line can both be chosen by one press; visrows then lets the node win.
  linechosen = online(x, y);
}

void TGraph::mousemove(int x, int y, bool buttonheld) {
  if (!buttonheld) {
    currentnode = onpoint(x, y);
    currentline = online(x, y);
  } else if (nodechosen >= 0 && nodechosen < static_cast<int>(nodes.size())) {
    tnode& n = *nodes[static_cast<std::size_t>(nodechosen)];
    // Only this node is wiped and repainted while dragging; its links stay where they were until
    // mouseup redraws the whole picture.
    drawnode(n, true);
    n.coords = {x, y};
    drawnode(n, false);
  }
  mousehasmoved = true;
}

void TGraph::mouseup(int x, int y) {
  mouseisdown = false;
  if (nodechosen >= 0 && nodechosen < static_cast<int>(nodes.size()))
    nodes[static_cast<std::size_t>(nodechosen)]->coords = {x, y};
  draw(true);
}

// ---- the tables --------------------------------------------------------------

namespace {

// The alters records the drawing takes: those whose sender is the ego.
template <typename F>
void eachegoalter(tclientdataset& alters, const std::string& ego, F f) {
  if (!alters.active()) return;
  const int from = alters.fieldindex("FROM");
  if (from < 0) return;
  // The loop moves the dataset's own cursor, so f reads the current record through alters.
  for (alters.first(); !alters.eof(); alters.next())
    if (alters.text(from) == ego) f(alters.recno());
}

}  // namespace

// The sign of userkey tells the source table: the ego and the ties carry minus their record
// number, the alters and their links from the ego the plain one, and visrows picks the grid by it.
// The ego has to be added first, because getattribute takes nodes[0] as the ego and the rest as
// alters.
void populategraph(tglobaldata& gd, TGraph& g) {
  g.clear();
  if (!gd.egos->active() || gd.egos->recordcount() == 0) return;
  const tpoint centre = g.getcenterofcanvas();
  const int idf = gd.egos->fieldindex("ID");
  const std::string egoid = idf >= 0 ? gd.egos->text(idf) : std::string();
  tnode* ego = g.addnode(egoid, -gd.egos->recno(), "", centre.x, centre.y);
  ego->marker.color = forms::clgreen;
  ego->marker.size = 12;
  tclientdataset& alters = *gd.alters;
  const int to = alters.fieldindex("TO");
  eachegoalter(alters, egoid, [&](int rec) {
    tnode* a = g.addnode(alters.text(to), rec, "", -1, -1);
    g.addlink(ego, a, rec);
  });
  tclientdataset& ties = *gd.alterties;
  if (!ties.active() || ties.recordcount() == 0) return;
  const int tf = ties.fieldindex("FROM"), tt = ties.fieldindex("TO");
  if (tf < 0 || tt < 0) return;
  // A pair listed with nothing but 0 or missing values is drawn as no tie.
  const std::vector<int> valuefields = tievaluefields(ties);
  std::vector<double> values;
  for (ties.first(); !ties.eof(); ties.next()) {
    values.clear();
    for (int f : valuefields) values.push_back(ties.isnullfield(f) ? 1E38 : ties.number(f));
    if (!listedpairistie(values)) continue;
    // Ids match exactly, case included. A tie naming someone outside this graph is dropped, and an
    // id listed twice resolves to the node added first.
    tnode* a = g.findnodebyid(ties.text(tf), false);
    tnode* b = g.findnodebyid(ties.text(tt), false);
    if (a && b) g.addlink(a, b, -ties.recno());
  }
}

// Walks the same records in the same order as populategraph, so attr[k] belongs to nodes[k + 1]. A
// null or non-numeric value becomes 1E38, which the layouts treat as missing; an absent field
// leaves zeros and returns false.
bool getattribute(tglobaldata& gd, const TGraph& g, std::vector<double>& attr, const std::string& s) {
  attr.assign(g.nodes.empty() ? 0 : g.nodes.size() - 1, 0);
  tclientdataset& alters = *gd.alters;
  const int f = alters.active() ? alters.fieldindex(s) : -1;
  if (f < 0 || g.nodes.empty()) return false;
  std::size_t k = 0;
  eachegoalter(alters, g.nodes[0]->id, [&](int) {
    if (k >= attr.size()) return;
    const double v = alters.isnullfield(f) ? 1E38 : strtoextdef(alters.text(f), 1E38);
    attr[k++] = static_cast<double>(v);
  });
  return true;
}

std::vector<std::pair<std::string, std::string>> visrows(tglobaldata& gd, const TGraph& g) {
  std::vector<std::pair<std::string, std::string>> rows;
  auto take = [&rows](const tstringdb& grid, int row) {
    // Row 0 holds the names, so a row of 0 or past the end yields nothing.
    if (row < 1 || row >= grid.rowcount()) return;
    for (int c = 0; c < grid.colcount(); ++c) rows.emplace_back(grid.cell(c, 0), grid.cell(c, row));
  };
  const int n = g.nodechosen, l = g.linechosen;
  if (n >= 0 && n < static_cast<int>(g.nodes.size())) {
    const tnode& nd = *g.nodes[static_cast<std::size_t>(n)];
    if (nd.userkey > 0) take(*gd.altersgrid, nd.userkey);
    else take(*gd.egosgrid, -nd.userkey);
  } else if (l >= 0 && l < static_cast<int>(g.links.size())) {
    const tlink& ln = *g.links[static_cast<std::size_t>(l)];
    if (ln.userkey > 0) take(*gd.altersgrid, ln.userkey);
    else take(*gd.altertiesgrid, -ln.userkey);
  }
  return rows;
}

}  // namespace vt::egonet
