/*
 * Wraps a Qt timer and the clipboard for the forms layer. An elapsed interval runs ontimer through
 * firefromqt, while tick() calls fire directly. In scripted mode the clipboard methods work on two
 * function-local statics, one for text and one for a picture; otherwise they make sure the
 * application exists and then ask the desktop's clipboard.
 */
#include "platform/forms/components.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/graphics.h"
#include "platform/system/scripted.h"

namespace vt::forms {

ttimer::ttimer(tform* owner, std::string n, int interval) : tcomponent(owner, std::move(n)), interval_(interval) {
  application::ensure();
  timer_ = new QTimer;
  timer_->setInterval(interval);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { firefromqt(ontimer); });
}

ttimer::~ttimer() {
  if (!application::exiting()) delete timer_;
}

void ttimer::setinterval(int ms) {
  interval_ = ms;
  timer_->setInterval(ms);
}

// An interval of 0 or less does not start the Qt timer, although enabled() then says true; a
// QTimer with interval 0 would fire on each pass of the message loop.
void ttimer::setenabled(bool on) {
  enabled_ = on;
  if (on && interval_ > 0) timer_->start();
  else timer_->stop();
}

void ttimer::tick() { fire(ontimer); }

namespace {
std::string& privateclip() {
  static std::string s;
  return s;
}
QImage& privatepicture() {
  static QImage q;
  return q;
}
}  // namespace

std::string tclipboard::astext() const {
  if (vt::sys::scriptedmode()) return privateclip();
  application::ensure();
  return QGuiApplication::clipboard()->text().toStdString();
}

void tclipboard::setastext(const std::string& t) {
  if (vt::sys::scriptedmode()) {
    privateclip() = t;
    // The picture goes with the new text, so that hasbitmap() does not report one that the text
    // has replaced.
    privatepicture() = QImage();
    return;
  }
  application::ensure();
  QGuiApplication::clipboard()->setText(QString::fromStdString(t));
}

bool tclipboard::hastext() const { return !astext().empty(); }

void tclipboard::setasbitmap(const tbitmap& b) {
  QImage q = b.finished();
  if (vt::sys::scriptedmode()) {
    privateclip().clear();
    privatepicture() = std::move(q);
    return;
  }
  application::ensure();
  QGuiApplication::clipboard()->setImage(q);
}

bool tclipboard::hasbitmap() const {
  if (vt::sys::scriptedmode()) return !privatepicture().isNull();
  application::ensure();
  return !QGuiApplication::clipboard()->image().isNull();
}

bool tclipboard::getbitmap(tbitmap& b) const {
  QImage q;
  if (vt::sys::scriptedmode()) {
    q = privatepicture();
  } else {
    application::ensure();
    q = QGuiApplication::clipboard()->image();
  }
  // Tested before b is touched, because b has to stay as it was when there is no picture.
  if (q.isNull()) return false;
  b.adopt(q);
  return true;
}

void tclipboard::clear() { setastext({}); }

tclipboard& clipboard() {
  static tclipboard c;
  return c;
}

}  // namespace vt::forms
