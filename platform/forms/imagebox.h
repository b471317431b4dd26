#pragma once
// A picture in a scroll box: the bitmap shown at its own size, scrolled when
// larger than the box, with the mouse presses on it and the box's resizing
// as events. The class library's scroll box and image in one control.
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

class QScrollArea;

namespace vt::forms {

enum tmousebutton { mbleft, mbright, mbmiddle };

class timage : public tcontrol {
 public:
  timage(tcontainer& parent, std::string name);
  ~timage() override;
  tbitmap& picture() { return picture_; }
  const tbitmap& picture() const { return picture_; }
  // A new white picture of this size (at least 1 x 1).
  void setpicturesize(int width, int height);
  // The file's picture in place of the current one; false (nothing changed)
  // when it is missing or not a picture.
  bool loadfromfile(const std::string& path);
  void refresh();  // shows what was drawn on the picture since
  // What the box shows of a picture without scrolling: its inside, as if no
  // scroll bar took room; 0 while the box is not on the screen.
  int panewidth() const;
  int paneheight() const;
  // Runs onmousedown as a press at (x, y) of the picture would.
  void mousedown(tmousebutton button, int x, int y);
  // The pointer moved to (x, y), a button held or not.
  void mousemove(int x, int y);
  void mouseup(tmousebutton button, int x, int y);
  // A dashed rectangle shown over the picture (a rubber band), not drawn
  // into it; off, nothing.
  void setband(bool on, int left = 0, int top = 0, int right = 0, int bottom = 0);
  bool bandshown() const { return band_; }

  std::function<void(tmousebutton button, int x, int y)> onmousedown;
  std::function<void(int x, int y)> onmousemove;
  std::function<void(tmousebutton button, int x, int y)> onmouseup;
  std::function<void()> onresize;  // the box changed its size

  struct view;

 private:
  friend struct view;
  tbitmap picture_;
  bool band_ = false;
  int bandleft_ = 0, bandtop_ = 0, bandright_ = 0, bandbottom_ = 0;
  QScrollArea* area_;
  view* view_;
};

}  // namespace vt::forms
