#include "platform/forms/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <stdexcept>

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
const namedcolor namedcolors[] = {
    {"clblack", clblack}, {"clmaroon", clmaroon}, {"clgreen", clgreen}, {"clolive", clolive},
    {"clnavy", clnavy},   {"clpurple", clpurple}, {"clteal", clteal},   {"clgray", clgray},
    {"clsilver", clsilver}, {"clred", clred},     {"cllime", cllime},   {"clyellow", clyellow},
    {"clblue", clblue},   {"clfuchsia", clfuchsia}, {"claqua", claqua}, {"clwhite", clwhite},
};

bool hexvalue(const std::string& s, unsigned long& out) {
  if (s.empty() || s.size() > 8) return false;
  char* end = nullptr;
  out = std::strtoul(s.c_str(), &end, 16);
  return *end == '\0';
}

}  // namespace

bool parsecolor(const std::string& text, tcolor& out) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  if (s.empty()) return false;
  unsigned long v;
  if (s[0] == '$') {
    if (!hexvalue(s.substr(1), v) || v > 0xFFFFFFul) return false;
    out = static_cast<tcolor>(v);
    return true;
  }
  if (s[0] == '#') {
    if (s.size() != 7 || !hexvalue(s.substr(1), v)) return false;
    out = rgb(static_cast<int>(v >> 16), static_cast<int>(v >> 8), static_cast<int>(v));
    return true;
  }
  if (s.find_first_not_of("0123456789") == std::string::npos) {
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
  x_ = x;
  y_ = y;
}

void tcanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  apply();
  p_->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void tcanvas::fillrect(int x1, int y1, int x2, int y2) {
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
  if (painter_) painter_->end();
}

void tbitmap::begin() {
  painter_ = std::make_unique<QPainter>(image_.get());
  canvas_.setpainter(painter_.get());
}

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
  self->painter_->end();
  QRgb p = image_->pixel(x, y);
  self->begin();
  return rgb(qRed(p), qGreen(p), qBlue(p));
}

QImage tbitmap::finished() const {
  auto* self = const_cast<tbitmap*>(this);
  self->painter_->end();
  QImage copy = image_->copy();
  self->begin();
  return copy;
}

bool tbitmap::savetofile(const std::string& path) const {
  auto* self = const_cast<tbitmap*>(this);
  self->painter_->end();
  bool ok = image_->save(QString::fromStdString(path));
  self->begin();
  return ok;
}

}  // namespace vt::forms
