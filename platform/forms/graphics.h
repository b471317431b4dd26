#pragma once
// Colours, fonts, bitmaps and a small canvas in the class library's terms.
// Colours keep the class library's layout, 0x00BBGGRR.
#include <cstdint>
#include <memory>
#include <string>

class QPainter;
class QImage;

namespace vt::forms {

using tcolor = std::int32_t;
constexpr tcolor clblack = 0x000000, clmaroon = 0x000080, clgreen = 0x008000,
                 clolive = 0x008080, clnavy = 0x800000, clpurple = 0x800080,
                 clteal = 0x808000, clgray = 0x808080, clsilver = 0xC0C0C0,
                 clred = 0x0000FF, cllime = 0x00FF00, clyellow = 0x00FFFF,
                 clblue = 0xFF0000, clfuchsia = 0xFF00FF, claqua = 0xFFFF00,
                 clwhite = 0xFFFFFF;
constexpr tcolor rgb(int r, int g, int b) {
  return static_cast<tcolor>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int redof(tcolor c) { return c & 255; }
constexpr int greenof(tcolor c) { return (c >> 8) & 255; }
constexpr int blueof(tcolor c) { return (c >> 16) & 255; }
// "$00BBGGRR" (class-library order), "#RRGGBB" (web order), a decimal number
// or a name like "clRed"; false when the text is none of these.
bool parsecolor(const std::string& s, tcolor& out);

struct tfont {
  std::string name = "Sans Serif";
  int size = 9;  // points
  bool bold = false, italic = false, underline = false, strikeout = false;
  tcolor color = clblack;
};

// Draws on a bitmap (or a painter that someone else owns) with a current
// position, a pen, a brush and a font.
class tcanvas {
 public:
  explicit tcanvas(QPainter* p = nullptr) : p_(p) {}
  tcolor pencolor = clblack;
  int penwidth = 1;
  tcolor brushcolor = clwhite;
  bool brushclear = false;  // outlines only
  tfont font;

  void moveto(int x, int y);
  void lineto(int x, int y);
  void rectangle(int x1, int y1, int x2, int y2);  // x2, y2 just outside, as in the class library
  void fillrect(int x1, int y1, int x2, int y2);   // brush only
  void ellipse(int x1, int y1, int x2, int y2);
  void textout(int x, int y, const std::string& text);  // x, y: top left of the text
  int textwidth(const std::string& text) const;
  int textheight(const std::string& text) const;
  QPainter* painter() const { return p_; }
  void setpainter(QPainter* p) { p_ = p; }

 private:
  void apply() const;
  QPainter* p_;
  int x_ = 0, y_ = 0;
};

class tbitmap {
 public:
  tbitmap(int width = 1, int height = 1);
  ~tbitmap();
  int width() const;
  int height() const;
  void setsize(int width, int height);  // white, and the canvas starts over
  tcanvas& canvas() { return canvas_; }
  tcolor pixel(int x, int y) const;
  bool savetofile(const std::string& path) const;  // format from the extension (.bmp, .png, .jpg)
  const QImage& image() const { return *image_; }

 private:
  void begin();
  std::unique_ptr<QImage> image_;
  std::unique_ptr<QPainter> painter_;
  tcanvas canvas_;
};

// Printing is not available yet: available() is false and begindoc throws.
class tprinter {
 public:
  bool available() const { return false; }
  std::string title;
  void begindoc();
  void newpage() {}
  void enddoc() {}
  int pagewidth() const { return 0; }
  int pageheight() const { return 0; }
};
tprinter& printer();

}  // namespace vt::forms
