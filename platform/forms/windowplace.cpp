#include "platform/forms/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vt::forms {

windowbounds clampwindow(windowbounds b, int screenwidth, int screenheight) {
  if (screenwidth < b.left + b.width) {
    b.left = 0;
    b.width = screenwidth;
  }
  if (screenheight < b.top + b.height) {
    b.top = 0;
    b.height = screenheight;
  }
  return b;
}

void screenof(const QWidget* w, int& width, int& height) {
  QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  width = s->geometry().width();
  height = s->geometry().height();
}

}  // namespace vt::forms
