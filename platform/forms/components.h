#pragma once
// Timers and the clipboard.
#include <functional>
#include <string>

#include "platform/forms/controls.h"

class QTimer;

namespace vt::forms {

class tbitmap;

// Unlike the class library's, a new timer is disabled until setenabled(true).
class ttimer : public tcomponent {
 public:
  explicit ttimer(tform* owner = nullptr, std::string name = {}, int interval = 1000);
  ~ttimer() override;
  int interval() const { return interval_; }
  void setinterval(int ms);
  bool enabled() const { return enabled_; }
  void setenabled(bool on);
  void tick();  // runs ontimer now, as an elapsed interval would
  std::function<void()> ontimer;

 private:
  QTimer* timer_;
  int interval_;
  bool enabled_ = false;
};

// The system clipboard; in scripted mode a private one, so tests neither
// read nor change the desktop's. It holds a text or a picture: putting one
// there drops the other, as on the desktop.
class tclipboard {
 public:
  std::string astext() const;
  void setastext(const std::string& t);
  bool hastext() const;
  // The bitmap with everything drawn on it so far.
  void setasbitmap(const tbitmap& b);
  bool hasbitmap() const;
  // The picture into b (its size and pixels); false, b as it was, when the
  // clipboard holds none.
  bool getbitmap(tbitmap& b) const;
  void clear();
};
tclipboard& clipboard();

}  // namespace vt::forms
