// The chart: where values land on the device, which point a press finds,
// what it paints (labels above their points, axes shown or hidden), and the
// pictures written from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/chart/chartbox.h"
#include "platform/chart/picturewriter.h"
#include "platform/chart/tchart.h"
#include "platform/forms/application.h"
#include "platform/forms/paintdevice.h"
#include "tests/support/testsupport.h"

namespace vt::chart {
namespace {

using forms::trecordingpainter;

tchart chartof(const std::vector<std::pair<double, double>>& pts) {
  tchart c;
  c.bottomaxis.setminmax(0, 10);
  c.leftaxis.setminmax(-5, 5);
  for (const auto& [x, y] : pts) c.series.addxy(x, y);
  return c;
}

TEST(tchart, ValuesAndPixels) {
  const tchart c = chartof({});
  // 400 x 300: plot area x 56..383, y 12..267 (axes shown).
  const tchartrect r = c.plotarea(400, 300);
  EXPECT_EQ(r.left, 56);
  EXPECT_EQ(r.right, 384);
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(r.bottom, 268);
  EXPECT_EQ(c.xpixel(0, 400, 300), 56);
  EXPECT_EQ(c.xpixel(10, 400, 300), 383);
  EXPECT_EQ(c.ypixel(5, 400, 300), 12);
  EXPECT_EQ(c.ypixel(-5, 400, 300), 267);
  EXPECT_EQ(c.ypixel(0, 400, 300), 140);  // 12 + 255 / 2, rounded
  EXPECT_NEAR(c.xvalue(c.xpixel(3.7, 400, 300), 400, 300), 3.7, 10.0 / 327);
  EXPECT_NEAR(c.yvalue(c.ypixel(-1.3, 400, 300), 400, 300), -1.3, 10.0 / 255);

  // Hidden axes give the plot the room of their scales.
  tchart h = chartof({});
  h.leftaxis.visible = h.bottomaxis.visible = false;
  EXPECT_EQ(h.plotarea(400, 300).left, 12);
  EXPECT_EQ(h.plotarea(400, 300).bottom, 288);
}

TEST(tchart, PressFindsTheTopmostPoint) {
  tchart c = chartof({{2, 0}, {8, 0}, {8, 0.01}});
  const std::int32_t x = c.xpixel(8, 400, 300), y = c.ypixel(0, 400, 300);
  EXPECT_EQ(c.pointat(x, y, 400, 300), 2);                              // the last drawn of two overlapping points
  EXPECT_EQ(c.pointat(c.xpixel(2, 400, 300) + 4, y - 4, 400, 300), 0);  // within the symbol and a pixel
  EXPECT_EQ(c.pointat(c.xpixel(2, 400, 300) + 5, y, 400, 300), -1);
  EXPECT_EQ(c.pointat(200, 50, 400, 300), -1);
}

TEST(tchart, LabelsSitAboveTheirPoints) {
  tchart c = chartof({{0, 5}, {10, -5}});
  c.labels = {"ann", ""};  // an empty label draws nothing
  c.labeldistance = 7;
  c.labelsize = 10;
  c.leftaxis.visible = c.bottomaxis.visible = false;
  trecordingpainter p;
  c.paint(p, 400, 300);
  std::vector<trecordingpainter::op> texts, boxes;
  for (const auto& o : p.ops) {
    if (o.kind == trecordingpainter::optext) texts.push_back(o);
    if (o.kind == trecordingpainter::oprectangle) boxes.push_back(o);
  }
  ASSERT_EQ(texts.size(), 1u);  // no tick values with the axes hidden
  EXPECT_EQ(texts[0].text, "ann");
  // Width 3 * (10 / 2 + 1) = 18, height 10 * 4 / 3 + 2 = 15: centred over
  // the point (12, 12), above its symbol (half side 3) by 7.
  EXPECT_EQ(texts[0].points[0], (forms::tpaintpoint{12 - 9, 12 - 3 - 7 - 15}));
  EXPECT_EQ(texts[0].font.size, 10);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].points[0], (forms::tpaintpoint{9, 9}));
  EXPECT_EQ(boxes[0].points[1], (forms::tpaintpoint{16, 16}));
  EXPECT_EQ(boxes[0].brushcolor, 0xFF0000u);

  c.marksvisible = false;
  c.series.pointsvisible = false;
  trecordingpainter q;
  c.paint(q, 400, 300);
  for (const auto& o : q.ops) {
    EXPECT_NE(o.kind, trecordingpainter::optext);
    EXPECT_NE(o.kind, trecordingpainter::oprectangle);
  }
}

TEST(tchart, Ticks) {
  struct tickcase {
    double lo, hi;
    std::vector<double> ticks;
  };
  for (const tickcase& t : {tickcase{0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}}, tickcase{-3, 3, {-3, -2, -1, 0, 1, 2, 3}},
                            tickcase{0.15, 0.9, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}}, tickcase{2, 2, {}}}) {
    const std::vector<double> got = charticks(t.lo, t.hi, 8);
    ASSERT_EQ(got.size(), t.ticks.size()) << t.lo << " " << t.hi;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], t.ticks[i], 1e-12);
  }
  EXPECT_EQ(charttickstext(0.4, 0.2), "0.4");
  EXPECT_EQ(charttickstext(-2, 1), "-2");
  EXPECT_EQ(charttickstext(0.25, 0.05), "0.25");
}

std::string chartfilebytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::uint32_t chartword(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(picturewriter, MetafileAndPng) {
  forms::application::ensure();
  test::tempfolder dir("chartpictures");
  tchart c = chartof({{1, 1}, {9, -4}});
  c.labels = {"a", "b"};
  const picturepaint paint = [&c](forms::tpainter& p) { c.paint(p, 400, 300); };

  const std::string emf = dir.path().string() + "/plot.emf";
  ASSERT_TRUE(writepicture(emf, 400, 300, paint));
  const std::string b = chartfilebytes(emf);
  ASSERT_GT(b.size(), 108u);
  EXPECT_EQ(chartword(b, 0), 1u);            // the header record
  EXPECT_EQ(chartword(b, 40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(chartword(b, 48), b.size());     // the file's size, as the header states it
  const std::size_t last = b.size() - 20;    // the end-of-file record closes it
  EXPECT_EQ(chartword(b, last), 14u);

  const std::string png = dir.path().string() + "/plot.PNG";
  ASSERT_TRUE(writepicture(png, 400, 300, paint));
  EXPECT_EQ(chartfilebytes(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // A folder that is not there: nothing written, nothing left.
  const std::string bad = dir.path().string() + "/none/plot.emf";
  EXPECT_FALSE(writepicture(bad, 400, 300, paint));
  EXPECT_FALSE(std::filesystem::exists(bad));
  EXPECT_FALSE(writepicture(dir.path().string() + "/none/plot.png", 400, 300, paint));
}

}  // namespace
}  // namespace vt::chart
