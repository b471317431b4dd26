/*
 * Checks how a graph is painted by drawing it into a recorder instead of a window and comparing
 * the operations that were stored. The fixture makes the recorder the painter, each test adopts a
 * graph and builds its nodes and links, and then whole draws or single node and link calls fill
 * the list of operations. That list is read as a string of letters for the order of painting and
 * entry by entry for points, colours and pens. Because the list keeps growing, a test empties it
 * before each drawing it wants to judge alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing/model/ushape.h"
#include "drawing/model/utgraph2.h"
#include "platform/forms/paintdevice.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;
using rec = vt::forms::trecordingpainter;
using pt = vt::forms::tpaintpoint;

namespace {

class Canvas : public vt::drawing::test::drawtest {
 protected:
  // The base set-up runs first, so the painter and the drawing area assigned here are the ones
  // that stand.
  void SetUp() override {
    drawtest::SetUp();
    painter = &canvas;
    settings.drawrect = {0, 0, 400, 300};
  }
  // One letter per operation, in painting order. The letter is looked up by the numeric value of
  // the kind, so the array must keep the order of the recorder's kinds, and a new kind needs its
  // letter at the same index.
  std::string kinds() const {
    static const char letter[] = {'L', 'R', 'Q', 'E', 'P', 'F', 'T'};
    std::string s;
    for (const auto& o : canvas.ops) s += letter[o.kind];
    return s;
  }
  rec canvas;
};

TEST_F(Canvas, PaintOrderFollowsLabelTime) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  // F background, L line, P arrow head, Q rounded squares, T labels.
  const struct {
    // 1 paints each label straight after its own symbol (QTQT), 0 paints the labels before the
    // symbols (TTQQ), and 2 paints them after all symbols (QQTT).
    std::int32_t labeltime;
    bool arrows;
    const char* order;
  } cases[] = {
      {1, true, "FLPQTQT"},
      {0, true, "FLPTTQQ"},
      {2, true, "FLPQQTT"},
      {1, false, "FLQTQT"},
  };
  for (const auto& c : cases) {
    g.settings.labeltime = c.labeltime;
    g.settings.showarrowheads = c.arrows;
    canvas.ops.clear();
    g.draw(true);
    EXPECT_EQ(kinds(), c.order) << "labeltime " << c.labeltime << " arrows " << c.arrows;
  }
  // With labels off the T operations go, and draw(false) leaves out the background fill F.
  g.settings.shownodelabels = false;
  g.settings.showarrowheads = true;
  canvas.ops.clear();
  g.draw(false);
  EXPECT_EQ(kinds(), "LPQQ");
}

TEST_F(Canvas, SymbolsOfTheShapeTable) {
  TGraph g;
  adopt(g);
  buildgraph(g, 1, {});
  g.node(1).x = 100;
  g.node(1).y = 60;
  g.node(1).size = 5;
  g.settings.shownodelabels = false;
  const struct {
    tshape s;
    const char* ops;
  } cases[] = {
      {shnoshape, ""}, {shcircle, "E"},       {shsquare, "R"},        {shuptriangle, "P"},
      {shbox, "RLL"},  {shdowntriangle, "P"}, {shcirclebox, "RE"},    {shdiamond, "P"},
      {shplus, "LL"},  {shthing, "PP"},       {shroundedsquare, "Q"},
  };
  for (const auto& c : cases) {
    g.node(1).shape = c.s;
    canvas.ops.clear();
    g.node(1).draw(g.canvas, g.settings);
    EXPECT_EQ(kinds(), c.ops) << shapename(c.s);
  }
  g.node(1).shape = shdiamond;
  canvas.ops.clear();
  g.node(1).draw(g.canvas, g.settings);
  // The corners lie size + 1 from the centre: with size 5 at (100, 60) that gives 94..106 across
  // and 54..66 down.
  EXPECT_EQ(canvas.ops[0].points, (std::vector<pt>{{94, 60}, {100, 54}, {106, 60}, {100, 66}}));
  g.node(1).shape = shcirclebox;
  g.node(1).rimcolor = colors::red;
  g.node(1).color = colors::lime;
  canvas.ops.clear();
  g.node(1).draw(g.canvas, g.settings);
  // The box is painted first, in the rim colour, and the circle over it in the node colour. The
  // circle reaches size - 1 = 4 from the centre, hence 96..104 and 56..64.
  EXPECT_EQ(canvas.ops[0].brushcolor, colors::red);
  EXPECT_EQ(canvas.ops[1].brushcolor, colors::lime);
  EXPECT_EQ(canvas.ops[1].points, (std::vector<pt>{{96, 56}, {104, 64}}));
  g.node(1).shape = shroundedsquare;
  g.node(1).color = colors::highlight;
  canvas.ops.clear();
  g.node(1).draw(g.canvas, g.settings);
  EXPECT_EQ(canvas.ops[0].points[2], (pt{2, 2}));  // corner ellipse c div 2
  // The highlight colour of new nodes is painted as the fixed table gives it.
  EXPECT_EQ(canvas.ops[0].brushcolor, displaycolor(colors::highlight));
}

TEST_F(Canvas, NoShapeShowsOnlyItsLabel) {
  TGraph g;
  adopt(g);
  buildgraph(g, 1, {});
  g.node(1).shape = shnoshape;
  g.draw(false);
  ASSERT_EQ(kinds(), "T");
  EXPECT_EQ(canvas.ops[0].text, "A");
}

TEST_F(Canvas, ArrowHeadsOnTheRim) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  g.node(1).x = 0;
  g.node(1).y = 0;
  g.node(2).x = 100;
  g.node(2).y = 0;
  g.drawarrowheads(1);
  ASSERT_EQ(kinds(), "P");
  // Tip 8 left of the centre; corners 8 back at 20 degrees: 8 cos 20 = 7.52, 8 sin 20 = 2.74.
  EXPECT_EQ(canvas.ops[0].points, (std::vector<pt>{{84, 3}, {92, 0}, {84, -3}}));
  EXPECT_EQ(canvas.ops[0].brushcolor, colors::black);
  // From above: the tip on the top of the rim, corners above it.
  g.node(1).x = 50;
  g.node(2).x = 50;
  g.node(2).y = 100;
  canvas.ops.clear();
  // A symmetric tie gets a second head at its first node, whose tip lies on the lower rim: 0 + 8 =
  // 8.
  g.link(1).sym = true;
  g.drawarrowheads(1);
  ASSERT_EQ(kinds(), "PP");
  EXPECT_EQ(canvas.ops[0].points, (std::vector<pt>{{47, 84}, {50, 92}, {53, 84}}));
  EXPECT_EQ(canvas.ops[1].points[1], (pt{50, 8}));  // the head at f of a symmetric tie
  // Ends at one point: no head.
  g.node(2).y = 0;
  canvas.ops.clear();
  g.drawarrowheads(1);
  EXPECT_EQ(kinds(), "");
  // Node 2 is moved away again below, so that the missing head comes from the link's own switch
  // and not from ends that coincide.
  g.link(1).usearrows = false;
  g.node(2).y = 100;
  g.drawarrowheads(1);
  EXPECT_EQ(kinds(), "");
}

TEST_F(Canvas, SelfLoopsAndWideBrokenLines) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 1}, {1, 2}});
  g.node(1).x = 50;
  g.node(1).y = 60;
  g.drawlink(1, false, false);
  ASSERT_EQ(kinds(), "E");
  // The loop stands above the node. With size 8 it reaches 2 * 8 + 1 = 17 to both sides (33..67)
  // and runs from 17 above the centre to 1 above it (43..59).
  EXPECT_EQ(canvas.ops[0].points, (std::vector<pt>{{33, 43}, {67, 59}}));
  g.settings.showselfloops = false;
  canvas.ops.clear();
  g.drawlink(1, false, false);
  EXPECT_EQ(kinds(), "");
  // On Windows a plain pen wider than one pixel draws solid, so a wide broken line needs a
  // geometric pen.
  g.link(2).size = 3;
  g.link(2).style = forms::psdash;
  g.drawlink(2, false, false);
  ASSERT_EQ(kinds(), "L");
  EXPECT_TRUE(canvas.ops[0].geometricpen);
  EXPECT_EQ(canvas.ops[0].penwidth, 3);
  EXPECT_EQ(canvas.penwidth, 1);  // the pen is restored
  EXPECT_FALSE(canvas.geometricpen);
}

TEST_F(Canvas, LabelPositions) {
  TGraph g;
  adopt(g);
  buildgraph(g, 1, {});
  tnode& n = g.node(1);
  n.x = 100;
  n.y = 80;
  n.size = 8;
  n.labeltext = "Alpha";
  n.font.size = 10;
  // The sign of each gap picks the side. A negative gapx puts the label left of the symbol, so the
  // width of the text is subtracted as well: 100 - 3 - 8 - 30 = 59.
  n.gapx = -3;
  n.gapy = 5;
  n.drawlabel(g.canvas, g.settings);
  ASSERT_EQ(kinds(), "T");
  // 5 characters of 6 pixels: the label ends 3 + 8 left of the centre.
  EXPECT_EQ(canvas.ops[0].points[0].x + 30, 100 - 3 - 8);
  EXPECT_EQ(canvas.ops[0].points[0].y, 80 - 5 - 8);
  EXPECT_EQ(canvas.ops[0].brushstyle, forms::bssolid);  // labels on top stand on the background
  EXPECT_EQ(canvas.ops[0].font.color, colors::gray);
  // Now right and below: x = 100 + 8 + 3 = 111, while y = 80 + 4 = 84, where the size of the
  // symbol is not added.
  n.gapx = 3;
  n.gapy = -4;
  g.settings.labelontop = false;
  canvas.ops.clear();
  n.drawlabel(g.canvas, g.settings);
  EXPECT_EQ(canvas.ops[0].points[0], (pt{111, 84}));
  EXPECT_EQ(canvas.ops[0].brushstyle, forms::bsclear);
  n.labelvisible = false;
  canvas.ops.clear();
  n.drawlabel(g.canvas, g.settings);
  EXPECT_EQ(kinds(), "");
}

TEST_F(Canvas, LinkLabelAQuarterOfTheWay) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  g.node(1).x = 0;
  g.node(1).y = 100;
  g.node(2).x = 100;
  g.node(2).y = 0;
  // 2.25 is exact in binary, so the text with two decimals does not depend on rounding.
  g.link(1).weight = 2.25f;
  g.link(1).labeldecimals = 2;
  g.link(1).labelvisible = true;
  g.link(1).color = colors::blue;
  g.drawlink(1, false, false);
  ASSERT_EQ(kinds(), "LT");
  EXPECT_EQ(canvas.ops[1].text, "2.25");
  EXPECT_EQ(canvas.ops[1].points[0], (pt{25 + 1 + 5, 75 - 1 - 15}));
  EXPECT_EQ(canvas.ops[1].font.size, 10);
  EXPECT_EQ(canvas.ops[1].font.color, colors::blue);
  g.settings.showlinkweights = false;
  canvas.ops.clear();
  g.drawlink(1, false, false);
  EXPECT_EQ(kinds(), "L");
}

TEST_F(Canvas, ErasingPaintsInTheBackgroundColour) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {3, 1}, {2, 3}});
  g.settings.backgroundcolor = colors::yellow;
  g.draw(true);
  canvas.ops.clear();
  g.erasenode(1);
  // The list holds the links that touch node 1; link 3 joins nodes 2 and 3 and stays untouched.
  // Each listed link is overpainted with its head, then the symbol and label of the node.
  EXPECT_EQ(g.list, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(kinds(), "LPLPQT");
  // Each kind carries its colour in a different place: text in the font, lines in the pen, filled
  // shapes in the brush.
  for (const auto& o : canvas.ops) {
    if (o.kind == rec::optext) {
      EXPECT_EQ(o.font.color, colors::yellow);
    } else if (o.kind == rec::opline) {
      EXPECT_EQ(o.pencolor, colors::yellow);
    } else {
      EXPECT_EQ(o.brushcolor, colors::yellow);
    }
  }
  // Dragging: the links erased, the node moved, links, ends and heads drawn again.
  canvas.ops.clear();
  g.movepoint(1, 300, 200);
  EXPECT_EQ(g.node(1).x, 300);
  EXPECT_EQ(kinds(),
            "LPLP"
            "QT"
            "QT"
            "LPQTQT"
            "LPQTQT");
  // Deleting by key erases the node and leaves it in the arrays.
  canvas.ops.clear();
  // The key is matched without regard to case, and the result is the node's index. Since np stays
  // 3, the indices of the other nodes remain valid.
  EXPECT_EQ(g.findanddeletenode("b", true), 2);
  EXPECT_FALSE(g.node(2).alive);
  EXPECT_EQ(g.np, 3);
  canvas.ops.clear();
  g.draw(false);
  EXPECT_EQ(kinds(), "LPQTQT");  // only 3 -> 1 and nodes 1 and 3
}

TEST_F(Canvas, ALinkThatFailsToDrawIsNamedAndTheRedrawGoesOn) {
  struct failing : rec {
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
      // The count goes up before the test and the throw comes before recording, so the second line
      // is lost while the first and third are kept.
      if (++lines == 2) throw std::runtime_error("no pen");
      rec::line(x1, y1, x2, y2);
    }
    int lines = 0;
  } p;
  painter = &p;
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 1}});
  g.draw(true);
  // The message carries the index of the link that failed.
  EXPECT_EQ(messages(), (std::vector<std::string>{"2"}));
  std::int32_t lines = 0, symbols = 0;
  for (const auto& o : p.ops) {
    lines += o.kind == rec::opline;
    symbols += o.kind == rec::oproundrect;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(symbols, 3);
}

TEST_F(Canvas, OnpointTakesTheLowerIndex) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {});
  g.node(1).x = 100;
  g.node(2).x = 104;
  g.node(3).x = 200;
  g.node(1).active = false;  // hidden nodes are hit too
  // Both nodes 1 and 2 lie within 8 of this point (distance about 2.8 each), so the lower index
  // decides. The next point is 11 from node 1 but 7 from node 2.
  EXPECT_EQ(g.onpoint(102, 52), 1);
  EXPECT_EQ(g.onpoint(111, 50), 2);
  EXPECT_EQ(g.onpoint(200, 58), 3);  // on the rim: distance = size
  EXPECT_EQ(g.onpoint(206, 56), 0);  // inside the square's corner, outside the circle
}

TEST_F(Canvas, PaletteAndShapeTables) {
  EXPECT_EQ(partitioncolor(0), colors::silver);
  EXPECT_EQ(partitioncolor(18), colors::silver);  // the 18th value wraps to entry 0
  EXPECT_EQ(partitioncolor(1), partitioncolor(19));
  EXPECT_EQ(partitioncolor(1), colors::red);
  EXPECT_EQ(partitioncolor(17), colors::white);
  EXPECT_EQ(partitionpalette()[18], colors::silver);
  // The palette is handed out as the table itself, so writing to entry 1 also changes value 19, as
  // 19 - 18 = 1.
  partitionpalette()[1] = colors::teal;
  EXPECT_EQ(partitioncolor(19), colors::teal);
  EXPECT_EQ(shapeforvalue(11), shnoshape);
  // Shapes repeat after 11 values, so 13 gives the same shape as 2.
  EXPECT_EQ(shapeforvalue(13), shsquare);
  EXPECT_EQ(shapename(shcirclebox), "Circle-in-Box");
  // The text has red first, and red is the lowest byte of the number: 0x00332211 has red 11, green
  // 22 and blue 33.
  EXPECT_EQ(colortohex(colors::red), "FF0000");
  EXPECT_EQ(colortohex(0x00332211), "112233");
  EXPECT_EQ(colortohex(colors::highlight), "0078D7");
}

}  // namespace
