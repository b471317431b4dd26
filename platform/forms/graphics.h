#pragma once
// Colours, fonts, bitmaps and a small canvas in the class library's terms.
// Colours keep the class library's layout, 0x00BBGGRR.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/paintdevice.h"

class QPainter;
class QImage;

namespace vt::forms {

class tbitmap;
class tclipboard;

using tcolor = std::int32_t;
constexpr tcolor clblack = 0x000000, clmaroon = 0x000080, clgreen = 0x008000, clolive = 0x008080, clnavy = 0x800000,
                 clpurple = 0x800080, clteal = 0x808000, clgray = 0x808080, clsilver = 0xC0C0C0, clred = 0x0000FF,
                 cllime = 0x00FF00, clyellow = 0x00FFFF, clblue = 0xFF0000, clfuchsia = 0xFF00FF, claqua = 0xFFFF00,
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
  // The whole bitmap scaled into the rectangle (x2, y2 just outside), and at
  // its own size with its top left at x, y.
  void stretchdraw(int x1, int y1, int x2, int y2, const tbitmap& b);
  void draw(int x, int y, const tbitmap& b);
  // Measured on the device drawn on (a printer's pixels are not a screen's).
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
  std::vector<tcolor> pixels() const;              // row by row, everything drawn so far in them
  bool loadfromfile(const std::string& path);      // the canvas starts over on the picture
  bool savetofile(const std::string& path) const;  // format from the extension (.bmp, .png, .jpg)
  const QImage& image() const { return *image_; }

 private:
  friend class tcanvas;
  friend class tbitmappainter;
  friend class tclipboard;
  QImage finished() const;      // the image with every drawing so far in it
  void adopt(const QImage& q);  // q becomes the picture; the canvas starts over on it
  void begin();
  std::unique_ptr<QImage> image_;
  std::unique_ptr<QPainter> painter_;
  tcanvas canvas_;
};

// A printer used out of order (begindoc twice, newpage or enddoc without a
// document, a printer index out of range) or a print that cannot be written.
class eprinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The person cancelled the choice of the file to print to; nothing was printed.
class eprintcancelled : public eprinter {
 public:
  eprintcancelled() : eprinter("Printing was cancelled.") {}
};

enum tprinterorientation { poportrait, polandscape };

bool printersetup();  // the set-up dialog, with the others in dialogs.h

// The printer with the class library's protocol: begindoc, draw on canvas(),
// newpage, enddoc (or abort). Sizes are device pixels of the printable area.
// printers() lists the system's printers and, last, "PDF file", which prints
// to a PDF (a file chosen in the set-up, else asked for at begindoc).
// Scripted, no real printer is touched: the list is "PDF file" alone, every
// print goes to a PDF on A4 at 300 dpi (setoutputfile's, else a new file in
// the temporary folder) and the transcript gets "print "title": N pages".
class tprinter {
 public:
  tprinter();
  ~tprinter();
  tprinter(const tprinter&) = delete;
  tprinter& operator=(const tprinter&) = delete;

  static constexpr const char* pdfprinter = "PDF file";

  std::string title;                             // of the document; set before begindoc
  tprinterorientation orientation = poportrait;  // taken at begindoc
  int copies = 1;                                // taken at begindoc

  bool available() const;  // a system printer or a PDF file can take a print
  void begindoc();         // eprinter when printing already; eprintcancelled
  void newpage();          // eprinter when not printing
  void enddoc();           // eprinter when not printing
  void abort();            // drops the document (its PDF too); nothing when not printing
  bool printing() const;
  bool aborted() const;    // the last document was aborted
  int pagenumber() const;  // from 1 while printing; 0 before the first document
  int pagewidth() const;
  int pageheight() const;
  tcanvas& canvas();  // draws on the current page while printing, nothing otherwise

  std::vector<std::string> printers() const;
  int printerindex() const;     // from 0 into printers()
  void setprinterindex(int i);  // -1: the system's default (else the PDF file)
  std::string printername() const;
  bool topdf() const;  // the chosen printer is the PDF file
  // The PDF to print to (empty: asked for, or in the temporary folder when
  // scripted); the file of the last document, once begun.
  std::string outputfile() const;
  void setoutputfile(const std::string& path);
  std::string lastfile() const;

  struct impl;

 private:
  friend bool printersetup();
  std::unique_ptr<impl> d_;
  tcanvas canvas_;
};
tprinter& printer();

// The painter of the drawing code over a bitmap's canvas (the screen's back
// buffer, pictures, the clipboard): no antialiasing, so pixels are exact.
// Text layouts are cached per text and font, so a full redraw of thousands
// of labels lays each out once.
class tbitmappainter : public tpainter {
 public:
  explicit tbitmappainter(tbitmap& b);
  ~tbitmappainter() override;
  tbitmappainter(const tbitmappainter&) = delete;
  tbitmappainter& operator=(const tbitmappainter&) = delete;

  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void roundrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t rx,
                 std::int32_t ry) override;
  void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void polygon(const std::vector<tpaintpoint>& points) override;
  void fillrect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void textout(std::int32_t x, std::int32_t y, const std::string& text) override;
  std::int32_t textwidth(const std::string& text) override;
  std::int32_t textheight(const std::string& text) override;

  struct impl;

 private:
  QPainter* ready();  // the bitmap's painter with the pen and brush applied
  tbitmap& bitmap_;
  std::unique_ptr<impl> d_;
};

}  // namespace vt::forms
