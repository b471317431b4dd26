/*
 * Draws on bitmaps in memory through Qt. A tbitmap owns an image and a QPainter on it, which it
 * lends to its canvas; reading or saving the image ends that painter, so that the drawing has
 * arrived, and then begins a new one. A new painter starts without the earlier pen, brush and
 * font, so tcanvas::apply and tbitmappainter::ready set them again from their own fields.
 * tbitmappainter fetches the painter anew for its calls, keeps fonts and text layouts for reuse,
 * and writes thin solid lines straight into the pixels. parsecolor stands apart and turns text
 * into a colour.
 */
#include "platform/forms/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>

#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "platform/forms/application.h"

namespace vt::forms {

namespace {

QColor qc(tcolor c) { return QColor(redof(c), greenof(c), blueof(c)); }

QFont qf(const tfont& f) {
  QFont q(QString::fromStdString(f.name), f.size);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikeout);
  return q;
}

struct namedcolor {
  const char* name;
  tcolor color;
};
// The names are in lower case because parsecolor lowers its input before it compares.
const namedcolor namedcolors[] = {
    {"clblack", clblack},   {"clmaroon", clmaroon},   {"clgreen", clgreen}, {"clolive", clolive},
    {"clnavy", clnavy},     {"clpurple", clpurple},   {"clteal", clteal},   {"clgray", clgray},
    {"clsilver", clsilver}, {"clred", clred},         {"cllime", cllime},   {"clyellow", clyellow},
    {"clblue", clblue},     {"clfuchsia", clfuchsia}, {"claqua", claqua},   {"clwhite", clwhite},
};

// At most 8 digits, so the value fits an unsigned long of 32 bits. A character that is not part of
// the number stops strtoul early, and the end check then gives false.
bool hexvalue(const std::string& s, unsigned long& out) {
  if (s.empty() || s.size() > 8) return false;
  char* end = nullptr;
  out = std::strtoul(s.c_str(), &end, 16);
  return *end == '\0';
}

}  // namespace

// Reads "$" with hex digits, "#" with exactly six, a decimal number or a colour name. Blanks and
// tabs are dropped wherever they stand and case does not matter, so "cl Red" is clred. When it
// returns false, out is unchanged.
bool parsecolor(const std::string& text, tcolor& out) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  if (s.empty()) return false;
  unsigned long v;
  if (s[0] == '$') {
    if (!hexvalue(s.substr(1), v) || v > 0xFFFFFFul) return false;
    // The "$" and decimal forms are the colour value itself, while the "#" form below lists its
    // parts with red first and goes through rgb.
    out = static_cast<tcolor>(v);
    return true;
  }
  if (s[0] == '#') {
    if (s.size() != 7 || !hexvalue(s.substr(1), v)) return false;
    out = rgb(static_cast<int>(v >> 16), static_cast<int>(v >> 8), static_cast<int>(v));
    return true;
  }
  if (s.find_first_not_of("0123456789") == std::string::npos) {
    // Nine digits cannot overflow strtoul; the check below then holds the value to 24 bits, at
    // most 16777215.
    if (s.size() > 9) return false;
    v = std::strtoul(s.c_str(), nullptr, 10);
    if (v > 0xFFFFFFul) return false;
    out = static_cast<tcolor>(v);
    return true;
  }
  std::string lower;
  for (char c : s) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& n : namedcolors)
    if (lower == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

// Called before drawing with pen or brush, so a changed field takes effect at the next call and a
// painter just begun needs no other setup.
void tcanvas::apply() const {
  p_->setPen(QPen(qc(pencolor), penwidth));
  p_->setBrush(brushclear ? QBrush(Qt::NoBrush) : QBrush(qc(brushcolor)));
  p_->setFont(qf(font));
}

void tcanvas::moveto(int x, int y) {
  x_ = x;
  y_ = y;
}

void tcanvas::lineto(int x, int y) {
  if (p_) {
    apply();
    p_->drawLine(x_, y_, x, y);
  }
  // The position moves even without a painter, so a chain of lineto calls keeps its place.
  x_ = x;
  y_ = y;
}

void tcanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  apply();
  // Qt's outline reaches one pixel beyond the width it is given. With the 1 taken off and a pen
  // one pixel wide, rectangle(0, 0, 10, 10) covers pixels 0 to 9 and leaves x2 and y2 out.
  p_->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void tcanvas::fillrect(int x1, int y1, int x2, int y2) {
  // A fill has no outline, so the full difference is right here: 0 to 10 fills pixels 0 to 9.
  if (p_) p_->fillRect(x1, y1, x2 - x1, y2 - y1, qc(brushcolor));
}

void tcanvas::ellipse(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  apply();
  p_->drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void tcanvas::stretchdraw(int x1, int y1, int x2, int y2, const tbitmap& b) {
  if (!p_ || x2 <= x1 || y2 <= y1) return;
  p_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), b.finished());
}

void tcanvas::draw(int x, int y, const tbitmap& b) {
  if (p_) p_->drawImage(x, y, b.finished());
}

namespace {
QFontMetrics metricson(const tfont& f, QPainter* p) {
  // Qt needs its application object before fonts can be measured. With a painter, the metrics
  // follow the resolution of its device.
  application::ensure();
  if (p && p->device()) return QFontMetrics(qf(f), p->device());
  return QFontMetrics(qf(f));
}
}  // namespace

void tcanvas::textout(int x, int y, const std::string& text) {
  if (!p_) return;
  apply();
  p_->setPen(qc(font.color));
  QFontMetrics m = metricson(font, p_);
  // y is the top of the text, while drawText wants the baseline, hence the ascent. Afterwards the
  // position stands at the right end of the text, still at its top.
  p_->drawText(x, y + m.ascent(), QString::fromStdString(text));
  x_ = x + m.horizontalAdvance(QString::fromStdString(text));
  y_ = y;
}

int tcanvas::textwidth(const std::string& text) const {
  return metricson(font, p_).horizontalAdvance(QString::fromStdString(text));
}

int tcanvas::textheight(const std::string&) const { return metricson(font, p_).height(); }

tbitmap::tbitmap(int width, int height) {
  application::ensure();
  setsize(width, height);
}

tbitmap::~tbitmap() {
  // The painter must stop before its image is destroyed.
  if (painter_) painter_->end();
}

// Every new image or ended painter leads here, so that the canvas does not keep a pointer to the
// old painter.
void tbitmap::begin() {
  painter_ = std::make_unique<QPainter>(image_.get());
  canvas_.setpainter(painter_.get());
}

// The old drawing is lost and the new image is white. The painter goes before the image it draws
// on, and sizes below 1 become 1, because Qt cannot paint on an empty image.
void tbitmap::setsize(int width, int height) {
  if (painter_) painter_->end();
  painter_.reset();
  image_ = std::make_unique<QImage>(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_->fill(Qt::white);
  begin();
}

int tbitmap::width() const { return image_->width(); }
int tbitmap::height() const { return image_->height(); }

tcolor tbitmap::pixel(int x, int y) const {
  // Drawing so far must reach the image before it is read.
  auto* self = const_cast<tbitmap*>(this);
  // Each call ends and restarts the painter; to read many points, pixels() does so once for the
  // whole image.
  self->painter_->end();
  QRgb p = image_->pixel(x, y);
  self->begin();
  return rgb(qRed(p), qGreen(p), qBlue(p));
}

// Rows from the top, each from left to right: the point (x, y) is at y * width + x, so (3, 2) of a
// bitmap 10 wide is entry 23.
std::vector<tcolor> tbitmap::pixels() const {
  auto* self = const_cast<tbitmap*>(this);
  self->painter_->end();
  std::vector<tcolor> out;
  out.reserve(static_cast<std::size_t>(image_->width()) * static_cast<std::size_t>(image_->height()));
  for (int y = 0; y < image_->height(); ++y) {
    // The cast holds because setsize and adopt both make the image Format_RGB32, with one QRgb for
    // each pixel.
    const auto* line = reinterpret_cast<const QRgb*>(image_->constScanLine(y));
    for (int x = 0; x < image_->width(); ++x) out.push_back(rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  self->begin();
  return out;
}

bool tbitmap::loadfromfile(const std::string& path) {
  QImage q;
  // The file is read into a separate image, so a failed load leaves the bitmap as it was.
  if (!q.load(QString::fromStdString(path))) return false;
  adopt(q);
  return true;
}

void tbitmap::adopt(const QImage& q) {
  if (painter_) painter_->end();
  painter_.reset();
  image_ = std::make_unique<QImage>(q.convertToFormat(QImage::Format_RGB32));
  begin();
}

QImage tbitmap::finished() const {
  auto* self = const_cast<tbitmap*>(this);
  self->painter_->end();
  // A deep copy, so later drawing on this bitmap does not change the picture handed out.
  QImage copy = image_->copy();
  self->begin();
  return copy;
}

bool tbitmap::savetofile(const std::string& path) const {
  auto* self = const_cast<tbitmap*>(this);
  self->painter_->end();
  // Qt chooses the file format by the extension of the path.
  bool ok = image_->save(QString::fromStdString(path));
  self->begin();
  return ok;
}

// ---- the drawing code's painter over a bitmap ------------------------------------------

namespace {

Qt::PenStyle graphics_penstyle(tpenstyle s) {
  switch (s) {
    case psdash:
      return Qt::DashLine;
    case psdot:
      return Qt::DotLine;
    case psdashdot:
      return Qt::DashDotLine;
    case psdashdotdot:
      return Qt::DashDotDotLine;
    case psclear:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle graphics_brushstyle(tbrushstyle s) {
  switch (s) {
    case bsclear:
      return Qt::NoBrush;
    case bshorizontal:
      return Qt::HorPattern;
    case bsvertical:
      return Qt::VerPattern;
    case bsfdiagonal:
      return Qt::FDiagPattern;
    case bsbdiagonal:
      return Qt::BDiagPattern;
    case bscross:
      return Qt::CrossPattern;
    case bsdiagcross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

// Red is in the lowest byte and blue in the third: 0x0000FF is pure red.
QColor graphics_qcolor(tpaintcolor c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

}  // namespace

struct tbitmappainter::impl {
  struct layout {
    QStaticText text;
    int width = 0;
  };
  struct fontentry {
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;
    std::unordered_map<std::string, layout> layouts;
  };
  std::unordered_map<std::string, fontentry> fonts;  // by name and size

  // Only the name and the size make up the key and the font. The separator keeps "A1" in size 2
  // apart from "A" in size 12, which would both read "A12".
  fontentry& fontfor(const tpaintfont& f, QPainter* p) {
    const std::string key = f.name + '\x1f' + std::to_string(f.size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (fonts.size() > 64) fonts.clear();  // a bound; real drawings use a handful
    fontentry& e = fonts[key];
    e.font = f.name.empty() ? QFont() : QFont(QString::fromStdString(f.name));
    e.font.setPointSize(std::max(1, static_cast<int>(f.size)));
    e.metrics = std::make_unique<QFontMetrics>(e.font, p->device());
    return e;
  }

  // Measuring and drawing share these entries, so a text that is measured and then drawn is laid
  // out once. Clearing drops the layouts but leaves the font entry, so the caller's reference to
  // it stays good.
  layout& layoutfor(fontentry& e, const std::string& s) {
    auto it = e.layouts.find(s);
    if (it != e.layouts.end()) return it->second;
    if (e.layouts.size() > 200000) e.layouts.clear();
    layout& l = e.layouts[s];
    const QString q = QString::fromStdString(s);
    l.text = QStaticText(q);
    // Otherwise Qt might read a text containing tags as rich text.
    l.text.setTextFormat(Qt::PlainText);
    l.text.prepare(QTransform(), e.font);
    l.width = e.metrics->horizontalAdvance(q);
    return l;
  }
};

tbitmappainter::tbitmappainter(tbitmap& b) : bitmap_(b), d_(std::make_unique<impl>()) {}
tbitmappainter::~tbitmappainter() = default;

// Sets the whole drawing state at each call, since the canvas uses the same painter and a read of
// the bitmap replaces it. Do not keep the pointer across such a read.
QPainter* tbitmappainter::ready() {
  QPainter* p = bitmap_.canvas().painter();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setRenderHint(QPainter::TextAntialiasing, false);
  QPen pen(graphics_qcolor(pencolor), std::max(1, static_cast<int>(penwidth)), graphics_penstyle(penstyle));
  // A thin pen takes the fast one-pixel line walk, as a plain device pen does.
  if (penwidth <= 1) pen.setCosmetic(true);
  if (geometricpen) pen.setCapStyle(Qt::RoundCap);
  p->setPen(pen);
  p->setBrush(QBrush(graphics_qcolor(brushcolor), graphics_brushstyle(brushstyle)));
  return p;
}

namespace {

// Clips the segment to [0, w) x [0, h) (Liang-Barsky); false when nothing is left.
bool graphics_clip(double& x1, double& y1, double& x2, double& y2, int w, int h) {
  // t0 and t1 are the fractions of the segment where the visible part begins and ends. For (-5, 5)
  // to (15, 5) in a 10 by 10 image the left edge gives 0.25 and the right edge 0.7, which leaves
  // (0, 5) to (9, 5).
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, w - 1 - x1, y1, h - 1 - y1};
  for (int k = 0; k < 4; ++k) {
    // The segment runs parallel to this edge: it is either wholly outside or not limited by it.
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

}  // namespace

void tbitmappainter::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (penwidth > 1 || penstyle != pssolid) {
    ready()->drawLine(x1, y1, x2, y2);
    return;
  }
  // A thin solid line is a Bresenham walk straight into the image: a full
  // redraw of tens of thousands of ties stays well under a second. The end
  // point is left out, as a device pen's line leaves it.
  QImage& img = *bitmap_.image_;
  const int w = img.width(), h = img.height();
  double a = x1, b = y1, c = x2, d = y2;
  if ((x1 == x2 && y1 == y2) || !graphics_clip(a, b, c, d, w, h)) return;
  // Tested on the end as given, not as clipped. When the true end lies outside, the last visible
  // pixel is not the end point and has to be drawn.
  const bool endinside = x2 >= 0 && x2 < w && y2 >= 0 && y2 < h;
  int px = static_cast<int>(std::lround(a)), py = static_cast<int>(std::lround(b));
  const int ex = static_cast<int>(std::lround(c)), ey = static_cast<int>(std::lround(d));
  const QRgb colour = graphics_qcolor(pencolor).rgb();
  const int sx = px < ex ? 1 : -1, sy = py < ey ? 1 : -1;
  const int ddx = std::abs(ex - px), ddy = -std::abs(ey - py);
  // err weighs the steps in x against those in y. From (0, 0) to (3, 1) it starts at 3 - 1 = 2,
  // and the walk draws (0, 0), (1, 0) and (2, 1), then stops at the end point.
  int err = ddx + ddy;
  uchar* bits = img.bits();
  const qsizetype stride = img.bytesPerLine();
  for (;;) {
    const bool last = px == ex && py == ey;
    if (last && endinside) break;
    reinterpret_cast<QRgb*>(bits + py * stride)[px] = colour;
    if (last) break;
    const int e2 = 2 * err;
    if (e2 >= ddy) {
      err += ddy;
      px += sx;
    }
    if (e2 <= ddx) {
      err += ddx;
      py += sy;
    }
  }
}

void tbitmappainter::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  ready()->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void tbitmappainter::roundrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t rx,
                               std::int32_t ry) {
  // The class library gives the corner ellipse's width and height; Qt its radii.
  ready()->drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), rx / 2.0, ry / 2.0);
}

void tbitmappainter::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  ready()->drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void tbitmappainter::polygon(const std::vector<tpaintpoint>& points) {
  QPolygon q;
  for (const auto& pt : points) q << QPoint(pt.x, pt.y);
  ready()->drawPolygon(q);
}

void tbitmappainter::fillrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  ready()->fillRect(x1, y1, x2 - x1, y2 - y1, graphics_qcolor(brushcolor));
}

void tbitmappainter::textout(std::int32_t x, std::int32_t y, const std::string& text) {
  QPainter* p = ready();
  auto& f = d_->fontfor(font, p);
  auto& l = d_->layoutfor(f, text);
  // The background is filled before the text, over the width of its layout and the height of the
  // font; with bsclear what lies beneath stays visible.
  if (brushstyle != bsclear) p->fillRect(x, y, l.width, f.metrics->height(), graphics_qcolor(brushcolor));
  p->setFont(f.font);
  p->setPen(graphics_qcolor(font.color));
  // Static text is placed by its top left corner, so no ascent is added as in tcanvas::textout.
  p->drawStaticText(x, y, l.text);
}

std::int32_t tbitmappainter::textwidth(const std::string& text) {
  // Measuring needs the device but no pen or brush, so ready() is not called.
  QPainter* p = bitmap_.canvas().painter();
  return d_->layoutfor(d_->fontfor(font, p), text).width;
}

std::int32_t tbitmappainter::textheight(const std::string&) {
  return d_->fontfor(font, bitmap_.canvas().painter()).metrics->height();
}

}  // namespace vt::forms
