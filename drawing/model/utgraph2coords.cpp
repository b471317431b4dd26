// Node coordinates: coordinate matrices mapped onto the canvas, filling the
// window with the visible network, zooming about its centre, isolates moved
// aside and nodes pulled together.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "drawing/model/utgraph2.h"
#include "foundation/uglobalrandom.h"

namespace vt::drawing {

namespace {

// The degree read here is the stored one, so it must be current. Callers either run setdeg first
// or pass recalcdeg as true.
bool utgraph2coords_nonisolate(const tnode& n) { return n.available() && n.deg > 0; }

void utgraph2coords_union(trect& r, const trect& b) {
  r.left = std::min(r.left, b.left);
  r.top = std::min(r.top, b.top);
  r.right = std::max(r.right, b.right);
  r.bottom = std::max(r.bottom, b.bottom);
}

// Minimum and range of column j over the rows; the range is max - min.
template <class M>
void utgraph2coords_column(const M& m, std::int32_t j, double& lo, double& range) {
  double hi = 0;
  lo = 0;
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    const double v = static_cast<double>(m.fget(i, j));
    // The first row seeds both bounds, so columns that are entirely negative or entirely positive
    // come out right. Without rows both stay 0 and the range is 0.
    if (i == 1 || v < lo) lo = v;
    if (i == 1 || v > hi) hi = v;
  }
  range = hi - lo;
}

// The matrix's own row labels give the node number where the list reaches row i; otherwise the row
// number itself serves.
std::int32_t utgraph2coords_rowid(const tmat& m, std::int32_t i) {
  return m.rdsl.n >= i && m.rdsl.getallocn() >= i ? m.rdsl.getvalue(i) : i;
}

}  // namespace

// ---- boxes ------------------------------------------------------------------------

void tnode::labelgetrectangularhull(forms::tpainter* p, const tdrawsettings& d, trect& r) {
  // Without a painter, or with the label hidden, the box shrinks to the label's anchor point,
  // because there is no text extent to add.
  r.left = labelxpos(p);
  r.top = labelypos();
  r.right = r.left;
  r.bottom = r.top;
  if (!labelvisible || !d.shownodelabels) return;
  if (p) {
    // The text is measured at the label's own font size, the size drawlabel paints with.
    p->font.size = font.size;
    r.right += p->textwidth(labeltext);
    r.bottom += p->textheight(labeltext);
  }
}

void tnode::getrectangularhull(forms::tpainter* p, const tdrawsettings& d, trect& r) {
  r.left = x - size / 2;
  r.right = x + size / 2;
  r.top = y - size / 2;
  r.bottom = y + size / 2;
  if (labelvisible && d.shownodelabels) {
    trect l;
    labelgetrectangularhull(p, d, l);
    utgraph2coords_union(r, l);
  }
}

// ---- coordinate matrices ----------------------------------------------------------

namespace {

// Both generations of matrices: nr, nc, fget and fput, rows and columns from 1.
template <class M>
void utgraph2coords_store(const TGraph& g, M& crd, std::int32_t ndim) {
  // The matrix may be larger than the graph. Rows beyond np and columns beyond ndim keep what they
  // held.
  for (std::int32_t i = 1; i <= g.np; ++i) {
    crd.fput(i, 1, g.node(i).x);
    crd.fput(i, 2, g.node(i).y);
    if (ndim == 3) crd.fput(i, 3, g.node(i).z);
  }
}

// Plain copy back, without scaling or margins: values are rounded to whole pixels. Surplus rows
// are ignored, nodes without a row keep their place, and a matrix with fewer than two columns
// changes nothing.
template <class M>
void utgraph2coords_take(TGraph& g, const M& crd) {
  if (crd.nc < 2) return;
  for (std::int32_t i = 1; i <= std::min(g.np, crd.nr); ++i) {
    g.node(i).x = roundhalfeven(static_cast<double>(crd.fget(i, 1)));
    g.node(i).y = roundhalfeven(static_cast<double>(crd.fget(i, 2)));
  }
}

// Maps each column linearly onto the canvas, so its minimum lands on the margin. With w 400, zoom
// factor 1, left margin 20 and a column running from -1 to 1, the value 0 gives 400 * 1 / 2 + 20 =
// 220.
template <class M>
void utgraph2coords_set(TGraph& g, const M& coord, bool square, const tivec* dsl) {
  if (g.np == 0 || coord.nc < 2) return;
  const tdrawsettings& d = g.settings;
  double w = d.canvaswidth(), h = d.canvasheight();
  if (square) w = h = std::min(w, h);
  double lo1, r1, lo2, r2;
  utgraph2coords_column(coord, 1, lo1, r1);
  utgraph2coords_column(coord, 2, lo2, r2);
  // A constant column would divide by zero. With a range of 1 instead, each node it places lands
  // on the margin.
  if (r1 == 0) r1 = 1;
  if (r2 == 0) r2 = 1;
  for (std::int32_t i = 1; i <= coord.nr; ++i) {
    // dsl names the node for each row. A row past its end gets 0, which lies outside the numbering
    // from 1 to np. Such rows still counted towards the minimum and range above.
    const std::int32_t k = dsl ? (i <= dsl->n ? dsl->getvalue(i) : 0) : i;
    if (!g.validnode(k)) continue;
    tnode& n = g.node(k);
    n.x = roundhalfeven(w * d.zoomfactorx * (static_cast<double>(coord.fget(i, 1)) - lo1) / r1) + d.leftmargin;
    n.y = roundhalfeven(h * d.zoomfactory * (static_cast<double>(coord.fget(i, 2)) - lo2) / r2) + d.topmargin;
  }
}

}  // namespace

bool TGraph::xy2crd(tmat& crd, std::int32_t ndim) const {
  ndim = std::clamp(ndim, 2, 3);
  // Storage is requested only when the matrix is too small, so a larger one is reused as it is. On
  // failure no coordinate is written.
  if ((crd.nr < np || crd.nc < ndim) && !crd.allocsize(np, ndim)) return false;
  utgraph2coords_store(*this, crd, ndim);
  return true;
}

bool TGraph::xy2crd(matrix& crd, std::int32_t ndim) const {
  ndim = std::clamp(ndim, 2, 3);
  // This generation's allocsize reports success as 0, the other one as true, hence the opposite
  // test.
  if ((crd.nr < np || crd.nc < ndim) && crd.allocsize(np, ndim) != 0) return false;
  utgraph2coords_store(*this, crd, ndim);
  return true;
}

void TGraph::crd2xy(const tmat& crd) { utgraph2coords_take(*this, crd); }
void TGraph::crd2xy(const matrix& crd) { utgraph2coords_take(*this, crd); }

void TGraph::setcoordinates(const tmat& coord, bool square, const tivec* dsl) {
  utgraph2coords_set(*this, coord, square, dsl);
}

void TGraph::setcoordinates(const matrix& coord, bool square, const tivec* dsl) {
  utgraph2coords_set(*this, coord, square, dsl);
}

void TGraph::setcoordinatesrandomly() {
  const tdrawsettings& d = settings;
  // Clamped at 0 before the cast, since a negative extent would turn into a huge unsigned number.
  const auto w = static_cast<std::uint32_t>(std::max(d.canvaswidth(), 0));
  const auto h = static_cast<std::uint32_t>(std::max(d.canvasheight(), 0));
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available()) continue;
    node(i).x = static_cast<std::int32_t>(randombelow(w)) + d.leftmargin;
    node(i).y = static_cast<std::int32_t>(randombelow(h)) + d.topmargin;
  }
}

void TGraph::importcoordinates(const tmat& c) {
  if (c.nc >= 2 && c.nr >= 1) {
    double lo1, r1, lo2, r2;
    utgraph2coords_column(c, 1, lo1, r1);
    utgraph2coords_column(c, 2, lo2, r2);
    // A column without spread has no linear map, so the old positions are kept in that case. The
    // fill step at the end still runs.
    if (r1 > 0 && r2 > 0) {
      const trect& dr = settings.drawrect;
      for (std::int32_t i = 1; i <= c.nr; ++i) {
        const std::int32_t k = utgraph2coords_rowid(c, i);
        if (!nodeavail(k)) continue;
        // First a rough map to pixels: in a column from 2 to 6 with dr.right 800, the value 3
        // becomes 1 * 800 / 4 = 200. The final fill step then fits the result to the margins.
        node(k).x = roundhalfeven((static_cast<double>(c.fget(i, 1)) - lo1) * dr.right / r1);
        node(k).y = roundhalfeven((static_cast<double>(c.fget(i, 2)) - lo2) * dr.bottom / r2);
      }
    }
  }
  repositiontofillscreen(true, true);
}

// ---- hull, centre, fill ------------------------------------------------------------

void TGraph::getrectangularhull(trect& rct, bool recalcdeg) {
  if (recalcdeg) setdeg();
  // Start values for a running minimum and maximum. If no node contributes, left and top stay at
  // INT32_MAX and right and bottom at 0, and the callers test for that.
  rct.left = rct.top = INT32_MAX;
  rct.right = rct.bottom = 0;
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!utgraph2coords_nonisolate(node(i))) continue;
    trect b;
    node(i).getrectangularhull(canvas, settings, b);
    utgraph2coords_union(rct, b);
  }
}

void TGraph::getcenter(std::int32_t& xmid, std::int32_t& ymid, bool recalcdeg) {
  trect r;
  getrectangularhull(r, recalcdeg);
  // An empty hull leaves xmid and ymid untouched, so the caller must set them beforehand, as zoom
  // does.
  if (r.right == 0 || r.bottom == 0) return;
  xmid = static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2);
  ymid = static_cast<std::int32_t>((static_cast<std::int64_t>(r.top) + r.bottom) / 2);
}

void TGraph::recenter(std::int32_t w, std::int32_t h, bool recalcdeg) {
  trect r;
  getrectangularhull(r, recalcdeg);
  if (r.right == 0 || r.bottom == 0) return;
  // The sum is taken in 64 bits because two large coordinates could overflow 32.
  const auto cx = static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2);
  const auto cy = static_cast<std::int32_t>((static_cast<std::int64_t>(r.top) + r.bottom) / 2);
  // One shift for the whole network keeps its shape. With w 800 and a hull from 100 to 300 the
  // centre is 200, so dx is 200. Isolates stay where they are.
  const std::int32_t dx = w / 2 - cx, dy = h / 2 - cy;
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!utgraph2coords_nonisolate(node(i))) continue;
    node(i).x += dx;
    node(i).y += dy;
  }
}

void TGraph::repositiontofillscreen(std::int32_t w, std::int32_t h, bool recalcdeg) {
  if (np < 2) return;
  const tdrawsettings& d = settings;
  trect r;
  getrectangularhull(r, recalcdeg);
  // With no non-isolate the hull keeps its start values, and a hull without
  // extent on an axis has no linear map onto it: that axis stays as it is.
  const bool fitx = r.right > r.left, fity = r.bottom > r.top;
  // The space between the margins. With w 440 and margins of 20 it is 400, so for a hull from 100
  // to 300 a node at 200 moves to 20 + 400 * 100 / 200 = 220.
  const double sx = w - d.rightmargin - d.leftmargin, sy = h - d.bottommargin - d.topmargin;
  for (std::int32_t i = 1; i <= np; ++i) {
    tnode& n = node(i);
    if (!n.available()) continue;
    if (fitx)
      n.x = roundhalfeven(d.leftmargin +
                          sx * (n.x - static_cast<double>(r.left)) / (static_cast<double>(r.right) - r.left));
    if (fity)
      n.y = roundhalfeven(d.topmargin +
                          sy * (n.y - static_cast<double>(r.top)) / (static_cast<double>(r.bottom) - r.top));
  }
  // The hull ignored isolates, so the map may have put them outside the window. They are placed
  // again here, after the others.
  moveisolatesaside(recalcdeg);
}

void TGraph::repositiontofillscreen(bool square, bool recalcdeg) {
  std::int32_t w = settings.imagewidth(), h = settings.imageheight();
  if (square) w = h = std::min(w, h);
  repositiontofillscreen(w, h, recalcdeg);
}

void TGraph::translate(std::int32_t xplus, std::int32_t yplus) {
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available()) continue;
    node(i).x += xplus;
    node(i).y += yplus;
  }
}

void TGraph::zoom(double zoomratio) {
  setdeg();
  std::int32_t xmid = 0, ymid = 0;
  // The degrees were just refreshed, so the hull need not do it again. The centre must be read
  // before the nodes are scaled.
  getcenter(xmid, ymid, false);
  for (std::int32_t i = 1; i <= np; ++i) {
    tnode& n = node(i);
    if (!utgraph2coords_nonisolate(n)) continue;
    n.x = roundhalfeven(n.x * (1 + zoomratio));
    n.y = roundhalfeven(n.y * (1 + zoomratio));
  }
  // Scaling was about the origin, and this shift turns it into scaling about the centre. With
  // centre 100 and ratio 0.5, a node at 120 goes to 180 and then back by 50 to 130, so its
  // distance from the centre grows from 20 to 30.
  translate(-roundhalfeven(zoomratio * xmid), -roundhalfeven(zoomratio * ymid));
}

void TGraph::zoomto(double zoomx, double zoomy) {
  setdeg();
  for (std::int32_t i = 1; i <= np; ++i) {
    tnode& n = node(i);
    if (!utgraph2coords_nonisolate(n)) continue;
    n.x = roundhalfeven(zoomx * n.x);
    n.y = roundhalfeven(zoomy * n.y);
  }
  // Scaling about the origin also displaces the network, so it is brought back to the middle of
  // the image.
  recenter(settings.imagewidth(), settings.imageheight(), false);
}

void TGraph::moveisolatesaside(bool recalcdeg) {
  if (recalcdeg) setdeg();
  const tdrawsettings& d = settings;
  std::int32_t y = d.topmargin;
  for (std::int32_t i = 1; i <= np; ++i) {
    tnode& n = node(i);
    if (!n.available() || n.deg != 0) continue;
    // Advances before placing, so the isolates form a column down the left margin, each step sized
    // by the node itself. With top margin 10 and font size 8, size 6 and gap 4, they land at 28,
    // 46 and so on.
    y += n.font.size + n.size + n.gapy;
    n.x = d.leftmargin;
    n.y = y;
  }
}

// A node listed twice weighs twice. If the list holds no valid node, x and y keep the caller's
// values.
void TGraph::getcentroid(const tivec& idlist, std::int32_t& x, std::int32_t& y) const {
  double sx = 0, sy = 0;
  std::int32_t c = 0;
  for (std::int32_t k = 1; k <= idlist.n; ++k) {
    const std::int32_t i = idlist.getvalue(k);
    if (!validnode(i)) continue;
    sx += node(i).x;
    sy += node(i).y;
    ++c;
  }
  if (c == 0) return;
  x = roundhalfeven(sx / c);
  y = roundhalfeven(sy / c);
}

void TGraph::coalesce(const tivec& idlist, double pct) {
  std::int32_t cx = 0, cy = 0;
  // The target is fixed before the first move; recomputing it inside the loop would make the
  // result depend on the order of the list.
  getcentroid(idlist, cx, cy);
  for (std::int32_t k = 1; k <= idlist.n; ++k) {
    const std::int32_t i = idlist.getvalue(k);
    if (validnode(i)) node(i).movetoward(canvas, settings, cx, cy, pct);
  }
}

void TGraph::geodesiclayout(bool, double) {
  bool allones = true;
  getdist(allones);
  setdeg();
}

}  // namespace vt::drawing
