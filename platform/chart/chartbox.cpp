#include "platform/chart/chartbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace vt::chart {

namespace {

forms::tmousebutton chartboxbutton(Qt::MouseButton b) {
  return b == Qt::LeftButton ? forms::mbleft : b == Qt::RightButton ? forms::mbright : forms::mbmiddle;
}

}  // namespace

struct tchartbox::view : QWidget {
  explicit view(tchartbox* owner) : owner_(owner) {
    setMinimumSize(320, 240);
    resize(560, 420);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
  }
  void paintEvent(QPaintEvent*) override {
    forms::tbitmap b(owner_->chartwidth(), owner_->chartheight());
    owner_->drawon(b);
    QPainter p(this);
    forms::tcanvas c(&p);
    c.draw(0, 0, b);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const forms::tmousebutton b = chartboxbutton(e->button());
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, b, at] { owner_->mousedown(b, at.x(), at.y()); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const bool left = (e->buttons() & Qt::LeftButton) != 0;
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, left, at] { owner_->mousemove(at.x(), at.y(), left); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const forms::tmousebutton b = chartboxbutton(e->button());
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, b, at] { owner_->mouseup(b, at.x(), at.y()); });
  }
  tchartbox* owner_;
};

tchartbox::tchartbox(forms::tcontainer& parent, std::string name)
    : tcontrol(parent, std::move(name), new view(this)), view_(static_cast<view*>(widget())) {}

tchartbox::~tchartbox() = default;

void tchartbox::repaint() { view_->update(); }

std::int32_t tchartbox::chartwidth() const { return std::max(view_->width(), 320); }
std::int32_t tchartbox::chartheight() const { return std::max(view_->height(), 240); }

void tchartbox::drawon(forms::tbitmap& b) const {
  forms::tbitmappainter p(b);
  chart.paint(p, b.width(), b.height());
}

void tchartbox::mousedown(forms::tmousebutton button, std::int32_t x, std::int32_t y) {
  if (onmousedown) onmousedown(button, x, y);
}

void tchartbox::mousemove(std::int32_t x, std::int32_t y, bool leftheld) {
  if (onmousemove) onmousemove(x, y, leftheld);
}

void tchartbox::mouseup(forms::tmousebutton button, std::int32_t x, std::int32_t y) {
  if (onmouseup) onmouseup(button, x, y);
}

}  // namespace vt::chart
