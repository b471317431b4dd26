#pragma once
// Keeping a stored window placement on the screen at hand, so a placement
// saved on a larger screen cannot put a window out of reach.
class QWidget;

namespace vt::forms {

struct windowbounds {
  int height = 500, width = 700, left = 0, top = 0;
};
// When the window reaches past the right edge it moves to the left edge and
// takes the screen's width, and the same vertically.
windowbounds clampwindow(windowbounds b, int screenwidth, int screenheight);
// The size of the screen w is on, else of the primary one; unchanged when
// there is none.
void screenof(const QWidget* w, int& width, int& height);
// What the window manager's frame adds to the window's client width and
// height (title bar and borders); 0 while the window has no frame.
void frameextra(const QWidget* w, int& width, int& height);

}  // namespace vt::forms
