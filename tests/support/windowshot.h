#pragma once
// A window as the screen shows it, for the tests run on a virtual X screen:
// waits until the window is exposed, paints it, and reads its pixels back
// from the screen (under X from the server, so a window mapped but never
// drawn reads black). Needs Qt Test.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <set>

namespace vt::test {

struct windowshot {
  bool exposed = false;
  int width = 0, height = 0;
  std::size_t colours = 0;  // distinct pixel colours
  double blackshare = 1;    // of the pixels
  QImage image;
};

// Saved as a PNG in saveas unless it is null.
inline windowshot photograph(QWidget& w, const char* saveas = nullptr) {
  windowshot s;
  s.exposed = QTest::qWaitForWindowExposed(w.windowHandle(), 20000);
  w.repaint();
  s.image = w.screen()->grabWindow(w.winId()).toImage();
  s.width = s.image.width();
  s.height = s.image.height();
  std::set<QRgb> colours;
  std::int64_t black = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const QRgb p = s.image.pixel(x, y) & 0xFFFFFFu;
      colours.insert(p);
      black += p == 0;
    }
  s.colours = colours.size();
  if (s.width > 0 && s.height > 0)
    s.blackshare = static_cast<double>(black) / (static_cast<double>(s.width) * s.height);
  if (saveas) s.image.save(QString::fromLocal8Bit(saveas), "PNG");
  return s;
}

}  // namespace vt::test
