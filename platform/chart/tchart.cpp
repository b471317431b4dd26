#include "platform/chart/tchart.h"

#include <cmath>
#include <cstdio>

namespace vt::chart {

namespace {

void chartspan(const tchartaxis& a, double& lo, double& hi) {
  lo = a.minimum;
  hi = a.maximum;
  if (!(hi > lo)) lo -= 1, hi += 1;
}

constexpr std::int32_t charttickpixels = 4;

}  // namespace

std::vector<double> charticks(double lo, double hi, std::int32_t wanted) {
  std::vector<double> out;
  if (!(hi > lo) || wanted < 1 || !std::isfinite(lo) || !std::isfinite(hi)) return out;
  const double raw = (hi - lo) / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * power >= raw) {
      step = f * power;
      break;
    }
  const double first = std::ceil(lo / step - 1e-9) * step;
  for (double v = first; v <= hi + step * 1e-9 && out.size() < 1000; v += step)
    out.push_back(std::fabs(v) < step * 1e-9 ? 0 : v);
  return out;
}

std::string charttickstext(double value, double step) {
  int decimals = 0;
  if (step > 0 && step < 1) decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  if (decimals > 10) decimals = 10;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

tchartrect tchart::plotarea(std::int32_t width, std::int32_t height) const {
  tchartrect r;
  r.left = leftaxis.visible ? 56 : 12;
  r.top = title.empty() ? 12 : 30;
  r.right = width - 16;
  r.bottom = height - (bottomaxis.visible ? 32 : 12);
  if (r.right <= r.left + 1) r.right = r.left + 2;
  if (r.bottom <= r.top + 1) r.bottom = r.top + 2;
  return r;
}

std::int32_t tchart::xpixel(double x, std::int32_t width, std::int32_t height) const {
  const tchartrect r = plotarea(width, height);
  double lo, hi;
  chartspan(bottomaxis, lo, hi);
  return r.left + static_cast<std::int32_t>(std::lround((x - lo) / (hi - lo) * (r.right - 1 - r.left)));
}

std::int32_t tchart::ypixel(double y, std::int32_t width, std::int32_t height) const {
  const tchartrect r = plotarea(width, height);
  double lo, hi;
  chartspan(leftaxis, lo, hi);
  return r.top + static_cast<std::int32_t>(std::lround((hi - y) / (hi - lo) * (r.bottom - 1 - r.top)));
}

double tchart::xvalue(std::int32_t px, std::int32_t width, std::int32_t height) const {
  const tchartrect r = plotarea(width, height);
  double lo, hi;
  chartspan(bottomaxis, lo, hi);
  return lo + static_cast<double>(px - r.left) / (r.right - 1 - r.left) * (hi - lo);
}

double tchart::yvalue(std::int32_t py, std::int32_t width, std::int32_t height) const {
  const tchartrect r = plotarea(width, height);
  double lo, hi;
  chartspan(leftaxis, lo, hi);
  return hi - static_cast<double>(py - r.top) / (r.bottom - 1 - r.top) * (hi - lo);
}

std::int32_t tchart::pointat(std::int32_t px, std::int32_t py, std::int32_t width, std::int32_t height) const {
  const std::int32_t reach = series.pointsize + 1;
  for (std::int32_t i = series.count() - 1; i >= 0; --i) {
    const auto u = static_cast<std::size_t>(i);
    if (std::abs(xpixel(series.x[u], width, height) - px) <= reach &&
        std::abs(ypixel(series.y[u], width, height) - py) <= reach)
      return i;
  }
  return -1;
}

void tchart::paint(forms::tpainter& p, std::int32_t width, std::int32_t height) const {
  p.penstyle = forms::pssolid;
  p.penwidth = 1;
  p.brushstyle = forms::bssolid;
  p.brushcolor = background;
  p.fillrect(0, 0, width, height);
  const tchartrect r = plotarea(width, height);
  p.font = forms::tpaintfont{"", 8, 0};
  if (!title.empty()) {
    p.brushstyle = forms::bsclear;
    p.textout((width - p.textwidth(title)) / 2, 8, title);
  }

  p.pencolor = 0;
  p.brushstyle = forms::bsclear;
  if (leftaxis.visible) {
    p.line(r.left, r.top, r.left, r.bottom - 1);
    double lo, hi;
    chartspan(leftaxis, lo, hi);
    const std::vector<double> ticks = charticks(lo, hi, 8);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : hi - lo;
    for (double t : ticks) {
      const std::int32_t y = ypixel(t, width, height);
      p.line(r.left - charttickpixels, y, r.left, y);
      const std::string s = charttickstext(t, step);
      p.textout(r.left - charttickpixels - 2 - p.textwidth(s), y - p.textheight(s) / 2, s);
    }
  }
  if (bottomaxis.visible) {
    p.line(r.left, r.bottom - 1, r.right, r.bottom - 1);
    double lo, hi;
    chartspan(bottomaxis, lo, hi);
    const std::vector<double> ticks = charticks(lo, hi, 8);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : hi - lo;
    for (double t : ticks) {
      const std::int32_t x = xpixel(t, width, height);
      p.line(x, r.bottom - 1, x, r.bottom - 1 + charttickpixels);
      const std::string s = charttickstext(t, step);
      p.textout(x - p.textwidth(s) / 2, r.bottom + charttickpixels + 1, s);
    }
  }

  const std::int32_t h = series.pointsize;
  for (std::int32_t i = 0; i < series.count(); ++i) {
    const auto u = static_cast<std::size_t>(i);
    const std::int32_t x = xpixel(series.x[u], width, height);
    const std::int32_t y = ypixel(series.y[u], width, height);
    if (series.pointsvisible) {
      p.pencolor = series.color;
      p.brushstyle = forms::bssolid;
      p.brushcolor = series.color;
      p.rectangle(x - h, y - h, x + h + 1, y + h + 1);
    }
    if (marksvisible && u < labels.size() && !labels[u].empty()) {
      p.brushstyle = forms::bsclear;
      p.font = forms::tpaintfont{"", labelsize, u < markcolors.size() ? markcolors[u] : 0};
      const std::string& s = labels[u];
      p.textout(x - p.textwidth(s) / 2, y - h - labeldistance - p.textheight(s), s);
    }
  }
}

}  // namespace vt::chart
