/*
 * Fits a stored window placement to the screen and measures the screen and the window frame; each
 * function stands alone and keeps no state.
 */
#include "platform/forms/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vt::forms {

// On a screen 1920 wide, left 1500 and width 700 reach 2200, so the window gets left 0 and width
// 1920.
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

void frameextra(const QWidget* w, int& width, int& height) {
  width = height = 0;
  if (!w) return;
  // A frame reported smaller than the window counts as 0.
  width = std::max(0, w->frameGeometry().width() - w->width());
  height = std::max(0, w->frameGeometry().height() - w->height());
}

}  // namespace vt::forms
