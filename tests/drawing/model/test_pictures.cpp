// The drawing painted into a bitmap under the offscreen platform: colours
// at known pixels, and golden pictures compared with a small per-pixel
// tolerance. Every picture is also written to the build folder for a person
// to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawing/model/ushape.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_styling.h"
#include "platform/forms/graphics.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::forms::tbitmap;
using vt::forms::tbitmappainter;

namespace {

class Pictures : public vt::drawing::test::drawtest {
 protected:
  void SetUp() override {
    drawtest::SetUp();
    painter.font.name = "DejaVu Sans";  // pinned: fonts-dejavu-core
    drawtest::painter = &painter;
    settings.drawrect = {0, 0, 400, 300};
  }
  std::string keep(const std::string& name) {
    std::filesystem::create_directories(VT_PICTURES);
    const std::string path = (std::filesystem::path(VT_PICTURES) / name).string();
    EXPECT_TRUE(bitmap.savetofile(path));
    return path;
  }
  // A star: centre 1 and four leaves, ties from the centre, red arrow heads.
  void star(TGraph& g) {
    const std::int32_t at[5][2] = {{200, 150}, {80, 60}, {320, 60}, {80, 240}, {320, 240}};
    g.dealloc();
    const char* names[5] = {"Hub", "NW", "NE", "SW", "SE"};
    for (std::int32_t i = 1; i <= 5; ++i) {
      g.buildpoint(i, names[i - 1], names[i - 1]);
      g.node(i).x = at[i - 1][0];
      g.node(i).y = at[i - 1][1];
    }
    g.getrelationid("r", true);
    for (std::int32_t i = 2; i <= 5; ++i) {
      const std::int32_t k = g.addlink(1, i, 1, 1.0f);
      g.link(k).headcolor = colors::red;
    }
  }
  std::int32_t count(forms::tcolor c) const {
    std::int32_t n = 0;
    for (forms::tcolor p : bitmap.pixels())
      if (p == c) ++n;
    return n;
  }
  tbitmap bitmap{400, 300};
  tbitmappainter painter{bitmap};
};

TEST_F(Pictures, StarHasTheNodeColourAtEveryCentreAndHeadsOnlyWhenAsked) {
  TGraph g;
  adopt(g);
  star(g);
  g.settings.showarrowheads = false;
  g.draw(true);
  keep("star-noheads.png");
  const auto fill = static_cast<forms::tcolor>(displaycolor(colors::highlight));
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(bitmap.pixel(g.node(i).x, g.node(i).y), fill) << "node " << i;
  EXPECT_EQ(bitmap.pixel(5, 5), forms::clwhite);
  EXPECT_EQ(count(forms::clred), 0);

  g.settings.showarrowheads = true;
  g.draw(true);
  keep("star-heads.png");
  EXPECT_GT(count(forms::clred), 4 * 10);
  // The head at a leaf lies on its rim, toward the hub: NE's tip is 8 down-left of its centre.
  EXPECT_EQ(bitmap.pixel(320 - 9, 60 + 6), forms::clred);

  // Erasing a leaf paints it and its tie over in the background colour.
  g.erasenode(3);
  EXPECT_EQ(bitmap.pixel(320, 60), forms::clwhite);
  EXPECT_EQ(bitmap.pixel(260, 105), forms::clwhite);  // midway along the tie to NE
  EXPECT_EQ(bitmap.pixel(80, 60), fill);
}

TEST_F(Pictures, ThinLinesLeaveTheEndPointAndClipAtTheEdges) {
  painter.pencolor = forms::clblue;
  painter.line(10, 10, 20, 10);
  EXPECT_EQ(bitmap.pixel(10, 10), forms::clblue);
  EXPECT_EQ(bitmap.pixel(19, 10), forms::clblue);
  EXPECT_EQ(bitmap.pixel(20, 10), forms::clwhite);
  painter.line(-50, 5, 50, 5);
  EXPECT_EQ(bitmap.pixel(0, 5), forms::clblue);
  EXPECT_EQ(bitmap.pixel(49, 5), forms::clblue);
  EXPECT_EQ(bitmap.pixel(50, 5), forms::clwhite);
  painter.line(390, 290, 100000, 100000);  // far off: the part inside is drawn, to the corner
  EXPECT_EQ(bitmap.pixel(399, 299), forms::clblue);
  painter.line(-10, -10, -5, 400);  // wholly outside: nothing
  painter.line(30, 40, 30, 40);     // a point: nothing, as a device pen draws it
  EXPECT_EQ(bitmap.pixel(30, 40), forms::clwhite);
  // Wide and broken lines go through Qt's pens.
  painter.penwidth = 3;
  painter.line(100, 100, 200, 100);
  EXPECT_EQ(bitmap.pixel(150, 101), forms::clblue);
}

TEST_F(Pictures, GoldenStarWithLabelsAndShapes) {
  TGraph g;
  adopt(g);
  star(g);
  g.node(2).shape = shcircle;
  g.node(3).shape = shuptriangle;
  g.node(4).shape = shcirclebox;
  g.node(5).shape = shdiamond;
  g.node(1).size = 12;
  g.node(1).setselected(true);
  g.node(2).gapx = -3;
  g.link(2).sym = true;
  g.link(3).size = 3;
  g.link(3).style = forms::psdash;
  g.link(4).labelvisible = true;
  g.link(4).labeltext = "w=1";
  for (std::int32_t i = 2; i <= 5; ++i) g.node(i).color = partitioncolor(i);
  g.addlink(4, 4, 1, 1.0f);  // a self-loop
  g.draw(true);
  const std::string made = keep("star-golden.png");
  const std::string golden = std::string(VT_GOLDEN) + "/star.png";
  if (!std::filesystem::exists(golden)) {
    if (std::getenv("VT_UPDATE_GOLDEN")) std::filesystem::copy_file(made, golden);
    GTEST_FAIL() << "no golden picture " << golden << "; look at " << made;
  }
  tbitmap want(1, 1);
  ASSERT_TRUE(want.loadfromfile(golden));
  ASSERT_EQ(want.width(), bitmap.width());
  ASSERT_EQ(want.height(), bitmap.height());
  std::int32_t off = 0;
  const auto have = bitmap.pixels(), expect = want.pixels();
  for (std::size_t k = 0; k < have.size(); ++k) {
    const forms::tcolor a = have[k], b = expect[k];
    const int d =
        std::max({std::abs(forms::redof(a) - forms::redof(b)), std::abs(forms::greenof(a) - forms::greenof(b)),
                  std::abs(forms::blueof(a) - forms::blueof(b))});
    if (d > 32) ++off;
  }
  // Font rasterisers differ by a few pixels of glyph edge; shapes do not move.
  EXPECT_LE(off, bitmap.width() * bitmap.height() / 500) << "compare " << made << " with " << golden;
}

}  // namespace

TEST_F(Pictures, StyledByAttributeAndTieStrength) {
  TGraph g;
  adopt(g);
  star(g);
  g.settings.showarrowheads = false;
  g.draw(true);
  const std::int32_t thin = count(forms::clblack);
  // Hub and the west leaves one group, the east leaves another; tie k weighs k.
  const std::int32_t a = g.GetAttributePosition("side", true);
  const char* side[5] = {"w", "w", "e", "w", "e"};
  for (std::int32_t i = 1; i <= 5; ++i) g.setattributevalue(i, a, side[i - 1]);
  for (std::int32_t k = 1; k <= 4; ++k) g.link(k).safeputweight(1, static_cast<float>(k));
  colornodegroups(g, a);
  linewidthbystrength(g, 1, 1, 4);
  g.draw(true);
  keep("styled-by-attribute.png");
  EXPECT_EQ(bitmap.pixel(200, 150), static_cast<forms::tcolor>(displaycolor(partitioncolor(1))));
  EXPECT_EQ(bitmap.pixel(320, 60), static_cast<forms::tcolor>(displaycolor(partitioncolor(2))));
  EXPECT_EQ(g.link(4).size, 5);
  EXPECT_GT(count(forms::clblack), 2 * thin);  // widths 1, 3, 5 and 5 against 1
}
