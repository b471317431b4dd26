#include "platform/forms/imagebox.h"

#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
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
    q.end();
    p.drawImage(0, 0, shown);
  }
  void mousePressEvent(QMouseEvent* e) override {
    tmousebutton b = e->button() == Qt::LeftButton ? mbleft : e->button() == Qt::RightButton ? mbright : mbmiddle;
    const QPoint at = e->position().toPoint();
    owner_->firefromqt([this, b, at] { owner_->mousedown(b, at.x(), at.y()); });
  }
  timage* owner_;
};

namespace {

class imageboxresizewatch : public QObject {
 public:
  // A child of the scroll area it watches, so it goes with it.
  imageboxresizewatch(timage* owner, QObject* watched) : QObject(watched), owner_(owner) {}
  bool eventFilter(QObject* o, QEvent* e) override {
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
  if (!s.isValid() || s.width() > 20000 || s.height() > 20000) return false;
  QImage img;
  if (!r.read(&img)) return false;
  picture_.setsize(img.width(), img.height());
  picture_.canvas().painter()->drawImage(0, 0, img);
  view_->resize(picture_.width(), picture_.height());
  view_->update();
  return true;
}

void timage::refresh() { view_->update(); }

void timage::mousedown(tmousebutton button, int x, int y) {
  if (onmousedown) onmousedown(button, x, y);
}

}  // namespace vt::forms
