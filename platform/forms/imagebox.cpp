/*
 * Shows a bitmap in a QScrollArea through an inner widget that is kept at the picture's size, so
 * mouse positions in that widget are picture coordinates. Painting composes the picture into a
 * temporary image and lays the rubber band over it, leaving the bitmap itself unmarked. Mouse
 * events pass through firefromqt to mousedown, mousemove and mouseup, which code may also call
 * directly. Changing the picture's size must also resize the inner widget, as setpicturesize and
 * loadfromfile do.
 */
#include "platform/forms/imagebox.h"

#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QWidget>

namespace vt::forms {

struct timage::view : QWidget {
  explicit view(timage* owner) : owner_(owner) {}
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // A copy with every drawing so far; the picture's own painter stays open.
    QImage shown(owner_->picture_.width(), owner_->picture_.height(), QImage::Format_RGB32);
    QPainter q(&shown);
    tcanvas c(&q);
    c.draw(0, 0, owner_->picture_);
    // Painting on the image has to end before the image is itself used as a source.
    q.end();
    p.drawImage(0, 0, shown);
    if (owner_->band_) {
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      // A drag up or to the left leaves right below left or bottom below top; normalized() makes a
      // drawable box of it.
      p.drawRect(QRect(QPoint(owner_->bandleft_, owner_->bandtop_), QPoint(owner_->bandright_, owner_->bandbottom_))
                     .normalized());
    }
  }
  static tmousebutton buttonof(const QMouseEvent* e) {
    // Buttons other than left and right, such as a back button, count as the middle one.
    return e->button() == Qt::LeftButton ? mbleft : e->button() == Qt::RightButton ? mbright : mbmiddle;
  }
  void mousePressEvent(QMouseEvent* e) override {
    const tmousebutton b = buttonof(e);
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, b, at] { owner_->mousedown(b, at.x(), at.y()); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, at] { owner_->mousemove(at.x(), at.y()); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const tmousebutton b = buttonof(e);
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, b, at] { owner_->mouseup(b, at.x(), at.y()); });
  }
  timage* owner_;
};

namespace {

class imageboxresizewatch : public QObject {
 public:
  // A child of the scroll area it watches, so it goes with it.
  imageboxresizewatch(timage* owner, QObject* watched) : QObject(watched), owner_(owner) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // A filter runs before the scroll area handles the event, but the area already has its new
    // size, so onresize can ask for panewidth().
    if (e->type() == QEvent::Resize && owner_->onresize) owner_->onresize();
    return QObject::eventFilter(o, e);
  }

 private:
  timage* owner_;
};

}  // namespace

timage::timage(tcontainer& parent, std::string name)
    : tcontrol(parent, std::move(name), new QScrollArea), area_(static_cast<QScrollArea*>(widget())) {
  view_ = new view(this);
  // Matches the 1 x 1 bitmap that picture_ starts as; the scroll area does not stretch it, being
  // told not to resize its widget.
  view_->resize(1, 1);
  area_->setWidget(view_);
  area_->setWidgetResizable(false);
  area_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  area_->installEventFilter(new imageboxresizewatch(this, area_));
}

timage::~timage() = default;

void timage::setpicturesize(int width, int height) {
  picture_.setsize(width, height);
  view_->resize(picture_.width(), picture_.height());
  view_->update();
}

bool timage::loadfromfile(const std::string& path) {
  QImageReader r(QString::fromStdString(path));
  // A picture claiming more pixels than a screen shows is not one we draw.
  const QSize s = r.size();
  // The size is asked for before decoding, so an oversized picture costs no pixel memory: 20000 x
  // 20000 passes, 20001 x 10 does not.
  if (!s.isValid() || s.width() > 20000 || s.height() > 20000) return false;
  QImage img;
  // Decoded into a separate image, so a failed read leaves the current picture as it was.
  if (!r.read(&img)) return false;
  picture_.setsize(img.width(), img.height());
  picture_.canvas().painter()->drawImage(0, 0, img);
  view_->resize(picture_.width(), picture_.height());
  view_->update();
  return true;
}

void timage::refresh() { view_->update(); }

int timage::panewidth() const { return area_->isVisible() ? area_->contentsRect().width() : 0; }
int timage::paneheight() const { return area_->isVisible() ? area_->contentsRect().height() : 0; }

void timage::mousedown(tmousebutton button, int x, int y) {
  if (onmousedown) onmousedown(button, x, y);
}

void timage::mousemove(int x, int y) {
  if (onmousemove) onmousemove(x, y);
}

void timage::mouseup(tmousebutton button, int x, int y) {
  if (onmouseup) onmouseup(button, x, y);
}

void timage::setband(bool on, int left, int top, int right, int bottom) {
  // The corners are kept in the order given, and switching the band off without corners resets
  // them to 0.
  band_ = on;
  bandleft_ = left;
  bandtop_ = top;
  bandright_ = right;
  bandbottom_ = bottom;
  view_->update();
}

}  // namespace vt::forms
