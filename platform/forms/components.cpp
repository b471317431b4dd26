#include "platform/forms/components.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "platform/forms/application.h"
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
}  // namespace

std::string tclipboard::astext() const {
  if (vt::sys::scriptedmode()) return privateclip();
  application::ensure();
  return QGuiApplication::clipboard()->text().toStdString();
}

void tclipboard::setastext(const std::string& t) {
  if (vt::sys::scriptedmode()) {
    privateclip() = t;
    return;
  }
  application::ensure();
  QGuiApplication::clipboard()->setText(QString::fromStdString(t));
}

bool tclipboard::hastext() const { return !astext().empty(); }

void tclipboard::clear() { setastext({}); }

tclipboard& clipboard() {
  static tclipboard c;
  return c;
}

}  // namespace vt::forms
