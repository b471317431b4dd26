// Coordinates onto the canvas, the hull, zoom, recentring and isolates moved
// aside; every expected position is worked by hand from the formulas.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/literalds.h"

namespace vt::drawing::test {
namespace {

using xy = std::pair<std::int32_t, std::int32_t>;

class coordstest : public drawtest {
 protected:
  void SetUp() override {
    drawtest::SetUp();
    // Canvas 800 x 500 inside the margins of 20.
    settings.drawrect = {0, 0, 840, 540};
  }
  // Labels off, so hulls are the symbols alone (size 8: +-4).
  static void nolabels(TGraph& g) {
    for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).labelvisible = false;
  }
  static void place(TGraph& g, const std::vector<xy>& at) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      g.node(static_cast<std::int32_t>(i) + 1).x = at[i].first;
      g.node(static_cast<std::int32_t>(i) + 1).y = at[i].second;
    }
  }
  static std::vector<xy> positions(const TGraph& g) {
    std::vector<xy> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.emplace_back(g.node(i).x, g.node(i).y);
    return r;
  }
};

TEST_F(coordstest, SetCoordinatesMapsEachColumnOntoTheCanvas) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {});
  tsmat c;
  vt::test::fillmatrix(c, {{0, 7}, {1, 7}, {2, 7}});
  g.setcoordinates(c, false);
  // x = round(800 (v - 0) / 2) + 20; a constant column has range 1, so y = topmargin.
  EXPECT_EQ(positions(g), (std::vector<xy>{{20, 20}, {420, 20}, {820, 20}}));

  // Square: both sizes become 500, so equal units stay equal on both axes.
  vt::test::fillmatrix(c, {{0, 0}, {2, 1}, {1, 2}});
  g.setcoordinates(c, true);
  EXPECT_EQ(positions(g), (std::vector<xy>{{20, 20}, {520, 270}, {270, 520}}));
  g.setcoordinates(c, false);
  EXPECT_EQ(positions(g), (std::vector<xy>{{20, 20}, {820, 270}, {420, 520}}));

  // Rows name their nodes through dsl; hidden nodes are placed too; the zoom factor scales.
  g.settings.zoomfactorx = 0.5;
  g.node(3).active = false;
  vt::test::fillmatrix(c, {{0, 0}, {2, 2}});
  tivec dsl;
  dsl.allocsize(2, true);
  dsl.setvalue(1, 2);
  dsl.setvalue(2, 3);
  place(g, {{1, 1}, {2, 2}, {3, 3}});
  g.setcoordinates(c, true, &dsl);
  EXPECT_EQ(positions(g), (std::vector<xy>{{1, 1}, {20, 20}, {270, 520}}));
}

TEST_F(coordstest, CoordinateMatricesRoundHalvesToEven) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {});
  tsmat c;
  vt::test::fillmatrix(c, {{2.5, 3.5}, {-0.5, 10.49}});
  g.crd2xy(c);
  EXPECT_EQ(positions(g), (std::vector<xy>{{2, 4}, {0, 10}}));
  tsmat back;
  ASSERT_TRUE(g.xy2crd(back, 2));
  ASSERT_EQ(back.nr, 2);
  EXPECT_EQ(back.fget(1, 2), 4);
  EXPECT_EQ(back.fget(2, 2), 10);

  // The first generation alike: rows from 1, the same map onto the canvas.
  smatrix first;
  ASSERT_TRUE(g.xy2crd(first, 2));
  ASSERT_EQ(first.nr, 2);
  EXPECT_EQ(first.fget(2, 1), 0);
  first.fput(1, 1, 5.5);
  g.crd2xy(first);
  EXPECT_EQ(g.node(1).x, 6);
  first.fput(2, 1, 1.5);
  g.setcoordinates(first, false);
  EXPECT_EQ(positions(g), (std::vector<xy>{{820, 20}, {20, 520}}));
}

TEST_F(coordstest, HullTakesTheLabelBoxWhenItShows) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  place(g, {{100, 100}, {100, 100}});
  g.node(1).labeltext = "AB";
  g.node(2).labelvisible = false;
  forms::trecordingpainter p;
  g.canvas = &p;
  trect r;
  g.getrectangularhull(r, true);
  // Symbol 96..104; label at x + size + gapx = 111, y - gapy - size = 87,
  // 2 characters of 11 / 2 + 1 = 12 wide, 11 * 4 / 3 + 2 = 16 high.
  EXPECT_EQ(r.left, 96);
  EXPECT_EQ(r.top, 87);
  EXPECT_EQ(r.right, 123);
  EXPECT_EQ(r.bottom, 104);
  // Without non-isolates the hull keeps its start values.
  TGraph h;
  adopt(h);
  buildgraph(h, 2, {});
  h.getrectangularhull(r, true);
  EXPECT_EQ(r.left, INT32_MAX);
  EXPECT_EQ(r.right, 0);
}

TEST_F(coordstest, ZoomSpreadsNonIsolatesAboutTheCentreAndShiftsIsolates) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}});
  nolabels(g);
  // Hull 196..404 x 96..304: centre (300, 200).
  place(g, {{200, 100}, {400, 300}, {50, 50}});
  g.zoom(0.1);
  // round(1.1 x) - round(0.1 * 300), round(1.1 y) - round(0.1 * 200).
  EXPECT_EQ(positions(g), (std::vector<xy>{{190, 90}, {410, 310}, {20, 30}}));
  std::int32_t cx = 0, cy = 0;
  g.getcenter(cx, cy, true);
  EXPECT_EQ(cx, 300);
  EXPECT_EQ(cy, 200);
}

TEST_F(coordstest, ZoomToScalesThenCentresOnTheImage) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  nolabels(g);
  place(g, {{100, 100}, {200, 150}});
  g.zoomto(2, 1);
  // (200, 100) and (400, 150): hull 196..404 x 96..154, centre (300, 125) -> (420, 270).
  EXPECT_EQ(positions(g), (std::vector<xy>{{320, 245}, {520, 295}}));
}

TEST_F(coordstest, IsolatesStackAtTheLeftMargin) {
  TGraph g;
  adopt(g);
  buildgraph(g, 6, {{1, 2}});
  place(g, {{300, 300}, {400, 300}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  g.node(5).active = false;  // hidden: left where it is
  g.moveisolatesaside(true);
  // y := y + font 11 + size 8 + gapy 5 from topmargin 20.
  EXPECT_EQ(positions(g), (std::vector<xy>{{300, 300}, {400, 300}, {20, 44}, {20, 68}, {3, 3}, {20, 92}}));
}

TEST_F(coordstest, RecenterMovesTheHullCentreOrNothing) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}});
  nolabels(g);
  place(g, {{100, 100}, {200, 200}, {5, 5}});
  g.recenter(800, 500, true);
  // Centre (150, 150) -> (400, 250); the isolate stays.
  EXPECT_EQ(positions(g), (std::vector<xy>{{350, 200}, {450, 300}, {5, 5}}));

  g.node(1).active = false;
  g.node(2).active = false;
  const auto before = positions(g);
  g.recenter();
  EXPECT_EQ(positions(g), before);
}

TEST_F(coordstest, RepositionFillsTheWindowAndKeepsAnAxisWithoutExtent) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}});
  nolabels(g);
  place(g, {{104, 54}, {204, 154}, {0, 0}});
  g.repositiontofillscreen(840, 540, true);
  // Hull 100..208 x 50..158: x = 20 + 800 (x - 100) / 108, y = 20 + 500 (y - 50) / 108.
  EXPECT_EQ(positions(g), (std::vector<xy>{{50, 39}, {790, 501}, {20, 44}}));

  // Symbols of size 0 on one horizontal line: no height, y stays.
  buildgraph(g, 3, {{1, 2}, {2, 3}});
  nolabels(g);
  for (std::int32_t i = 1; i <= 3; ++i) g.node(i).size = 0;
  place(g, {{10, 77}, {20, 77}, {50, 77}});
  g.repositiontofillscreen(840, 540, true);
  EXPECT_EQ(positions(g), (std::vector<xy>{{20, 77}, {220, 77}, {820, 77}}));

  // Only isolates: the hull keeps its start values, and they are only stacked.
  buildgraph(g, 2, {});
  place(g, {{500, 500}, {600, 600}});
  g.repositiontofillscreen(840, 540, true);
  EXPECT_EQ(positions(g), (std::vector<xy>{{20, 44}, {20, 68}}));
}

TEST_F(coordstest, ImportedCoordinatesFillTheCanvasWhateverTheirSign) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {2, 3}});
  nolabels(g);
  g.settings.drawrect = {0, 0, 440, 340};
  tsmat c;
  vt::test::fillmatrix(c, {{-3, 1}, {-1, 5}, {-2, 3}});
  g.importcoordinates(c);
  // First (v - min) x right / range: x 0, 440, 220 and y 0, 340, 170; then the
  // square fill to 340: hull -4..444 x -4..344,
  // x = 20 + 300 (x + 4) / 448, y = 20 + 300 (y + 4) / 348.
  EXPECT_EQ(positions(g), (std::vector<xy>{{23, 23}, {317, 317}, {170, 170}}));

  // Row identifiers name the nodes.
  c.rdsl.allocsize(3, true);
  c.rdsl.setvalue(1, 3);
  c.rdsl.setvalue(2, 2);
  c.rdsl.setvalue(3, 1);
  g.importcoordinates(c);
  EXPECT_EQ(positions(g), (std::vector<xy>{{170, 170}, {317, 317}, {23, 23}}));
}

TEST_F(coordstest, CoalesceMovesNodesHalfwayToTheirCentroid) {
  TGraph g;
  adopt(g);
  buildgraph(g, 4, {});
  place(g, {{0, 0}, {100, 0}, {50, 90}, {7, 7}});
  tivec ids;
  ids.allocsize(3, true);
  for (std::int32_t k = 1; k <= 3; ++k) ids.setvalue(k, k);
  std::int32_t x = 0, y = 0;
  g.getcentroid(ids, x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 30);
  g.coalesce(ids, 0.5);
  EXPECT_EQ(positions(g), (std::vector<xy>{{25, 15}, {75, 15}, {50, 60}, {7, 7}}));
}

}  // namespace
}  // namespace vt::drawing::test
