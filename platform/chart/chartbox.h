#pragma once
// The chart as a control of a form: the chart painted at the control's size,
// with the mouse presses, moves and releases on it as events, which tests
// can also run as a person's mouse would.
#include <functional>
#include <string>

#include "platform/chart/tchart.h"
#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"
#include "platform/forms/imagebox.h"

namespace vt::chart {

class tchartbox : public forms::tcontrol {
 public:
  tchartbox(forms::tcontainer& parent, std::string name);
  ~tchartbox() override;

  tchart chart;

  void repaint();  // shows the chart as it now stands
  // The size the chart is drawn at (the control's, never below 320 x 240).
  std::int32_t chartwidth() const;
  std::int32_t chartheight() const;
  // The chart drawn on a new bitmap of this size.
  void drawon(forms::tbitmap& b) const;

  void mousedown(forms::tmousebutton button, std::int32_t x, std::int32_t y);
  void mousemove(std::int32_t x, std::int32_t y, bool leftheld);
  void mouseup(forms::tmousebutton button, std::int32_t x, std::int32_t y);

  std::function<void(forms::tmousebutton button, std::int32_t x, std::int32_t y)> onmousedown, onmouseup;
  std::function<void(std::int32_t x, std::int32_t y, bool leftheld)> onmousemove;

  struct view;

 private:
  view* view_;
};

}  // namespace vt::chart
