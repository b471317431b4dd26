#pragma once
// The abstract painter the drawing code paints through, with the class
// library's pen, brush and font state, and its recording backend. No Qt:
// code without Qt (the drawing model) paints through it; the QImage
// backend is tbitmappainter in graphics.h, beside tcanvas.
//
// Colours are 0x00BBGGRR. Rectangles and ellipses take the class library's
// box: x2, y2 just outside. Text is placed by its top left corner.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vt::forms {

using tpaintcolor = std::uint32_t;

enum tpenstyle : std::int32_t { pssolid, psdash, psdot, psdashdot, psdashdotdot, psclear };
enum tbrushstyle : std::int32_t {
  bssolid,
  bsclear,
  bshorizontal,
  bsvertical,
  bsfdiagonal,
  bsbdiagonal,
  bscross,
  bsdiagcross
};

struct tpaintpoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const tpaintpoint&) const = default;
};

struct tpaintfont {
  std::string name;       // empty: whatever the device gives
  std::int32_t size = 9;  // points
  tpaintcolor color = 0;
  bool operator==(const tpaintfont&) const = default;
};

class tpainter {
 public:
  virtual ~tpainter() = default;

  tpaintcolor pencolor = 0;
  std::int32_t penwidth = 1;
  tpenstyle penstyle = pssolid;
  // A wide broken line is drawn with a geometric pen: the dash pattern at
  // the pen's width, filled with the pen colour.
  bool geometricpen = false;
  tpaintcolor brushcolor = 0xFFFFFF;
  tbrushstyle brushstyle = bssolid;
  tpaintfont font;

  virtual void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void roundrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t rx,
                         std::int32_t ry) = 0;
  virtual void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // Filled with the brush, outlined with the pen.
  virtual void polygon(const std::vector<tpaintpoint>& points) = 0;
  // The brush colour over the box, no outline.
  virtual void fillrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // In the font's colour; on a box of the brush colour unless the brush is clear.
  virtual void textout(std::int32_t x, std::int32_t y, const std::string& text) = 0;
  virtual std::int32_t textwidth(const std::string& text) = 0;
  virtual std::int32_t textheight(const std::string& text) = 0;
};

// Records every operation with the state it was made in, for tests. Text
// measures are fixed so that positions can be worked by hand: every
// character (byte) is size / 2 + 1 pixels wide, a line size * 4 / 3 + 2 high.
class trecordingpainter : public tpainter {
 public:
  enum opkind { opline, oprectangle, oproundrect, opellipse, oppolygon, opfillrect, optext };
  struct op {
    opkind kind;
    std::vector<tpaintpoint> points;  // the corners given (two for boxes and lines)
    std::string text;
    tpaintcolor pencolor;
    std::int32_t penwidth;
    tpenstyle penstyle;
    bool geometricpen;
    tpaintcolor brushcolor;
    tbrushstyle brushstyle;
    tpaintfont font;
  };
  std::vector<op> ops;

  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    add(opline, {{x1, y1}, {x2, y2}});
  }
  void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    add(oprectangle, {{x1, y1}, {x2, y2}});
  }
  void roundrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t rx,
                 std::int32_t ry) override {
    add(oproundrect, {{x1, y1}, {x2, y2}, {rx, ry}});
  }
  void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    add(opellipse, {{x1, y1}, {x2, y2}});
  }
  void polygon(const std::vector<tpaintpoint>& points) override { add(oppolygon, points); }
  void fillrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    add(opfillrect, {{x1, y1}, {x2, y2}});
  }
  void textout(std::int32_t x, std::int32_t y, const std::string& text) override {
    add(optext, {{x, y}});
    ops.back().text = text;
  }
  std::int32_t textwidth(const std::string& text) override {
    return static_cast<std::int32_t>(text.size()) * (font.size / 2 + 1);
  }
  std::int32_t textheight(const std::string&) override { return font.size * 4 / 3 + 2; }

 private:
  void add(opkind k, std::vector<tpaintpoint> p) {
    ops.push_back({k, std::move(p), {}, pencolor, penwidth, penstyle, geometricpen, brushcolor, brushstyle, font});
  }
};

}  // namespace vt::forms
