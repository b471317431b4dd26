#pragma once
// A chart of one point series in the charting component's terms: a left and
// a bottom axis with fixed bounds, points with text label marks, painted
// through the abstract painter (platform/forms/paintdevice.h), so the screen,
// pictures, metafiles and the printer all draw the same picture. No Qt.
//
// The plot area is the box inside the margins; an axis maps its minimum and
// maximum onto the area's edges. Point indices are 0-based, in the order the
// points were added (x values are not sorted).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/paintdevice.h"

namespace vt::chart {

struct tchartaxis {
  double minimum = 0;
  double maximum = 1;
  bool visible = true;  // line, ticks and tick values
  // Both bounds at once, so the axis never holds a minimum above its
  // maximum; equal bounds are widened by 1 each way when drawn.
  void setminmax(double lo, double hi) {
    minimum = lo < hi ? lo : hi;
    maximum = lo < hi ? hi : lo;
  }
};

struct tpointseries {
  std::vector<double> x, y;
  forms::tpaintcolor color = 0xFF0000;  // blue (0x00BBGGRR)
  bool pointsvisible = true;
  std::int32_t pointsize = 3;  // half the symbol's side, pixels
  void clear() { x.clear(), y.clear(); }
  std::int32_t count() const { return static_cast<std::int32_t>(x.size()); }
  void addxy(double px, double py) { x.push_back(px), y.push_back(py); }
};

struct tchartrect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right, bottom just outside
};

class tchart {
 public:
  tchartaxis leftaxis, bottomaxis;
  tpointseries series;
  // The label of point i is labels[i]; missing entries show nothing.
  std::vector<std::string> labels;
  // The colour of point i's label is markcolors[i]; missing entries are black.
  std::vector<forms::tpaintcolor> markcolors;
  bool marksvisible = true;
  std::int32_t labeldistance = 5;  // pixels between a point and its label
  std::int32_t labelsize = 8;      // points
  std::string title;               // above the plot area; empty: none
  forms::tpaintcolor background = 0xFFFFFF;

  // The whole chart on a device of this size.
  void paint(forms::tpainter& p, std::int32_t width, std::int32_t height) const;

  // The plot area on a device of this size.
  tchartrect plotarea(std::int32_t width, std::int32_t height) const;
  // Values to device pixels and back, for a device of this size.
  std::int32_t xpixel(double x, std::int32_t width, std::int32_t height) const;
  std::int32_t ypixel(double y, std::int32_t width, std::int32_t height) const;
  double xvalue(std::int32_t px, std::int32_t width, std::int32_t height) const;
  double yvalue(std::int32_t py, std::int32_t width, std::int32_t height) const;
  // The last drawn point whose symbol covers the pixel (within its size and
  // a pixel of slack), or -1.
  std::int32_t pointat(std::int32_t px, std::int32_t py, std::int32_t width, std::int32_t height) const;
};

// Ticks for the range: a step of 1, 2 or 5 times a power of ten giving
// about `wanted` intervals, and the multiples of it within the range.
std::vector<double> charticks(double lo, double hi, std::int32_t wanted);
// A tick value as the axis prints it: no more decimals than the step needs.
std::string charttickstext(double value, double step);

}  // namespace vt::chart
