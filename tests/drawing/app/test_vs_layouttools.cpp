// The circle, ordination, attribute-layout, toolbox and relation windows
// driven through their controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/app/vs_layouttools.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/formfixture.h"

namespace vt::drawing {
namespace {

// Each test fills the shared graph `g` through `make`, builds a window on it, then types into and
// presses the window's controls by name. Results are read back from the graph, from the window's
// own fields and from `redraws`. That counter rises each time a window calls the `redraw`
// callback, so it shows which actions repaint and which do not.
class layouttools : public vt::test::scriptedformtest {
 protected:
  layouttools() : scriptedformtest("layouttools") {}
  void make(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& e) {
    test::buildgraph(g, n, e);
    g.settings.drawrect = {0, 0, 440, 340};
  }
  // Collects the message texts the scripted handler has recorded, in its order, so a test can
  // compare the whole list and catch an extra message too.
  static std::vector<std::string> said() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
  TGraph g;
  tlayoutsettings s;
  int redraws = 0;
  std::function<void()> redraw = [this] { ++redraws; };
};

// Relation A: weights 0 and 3; B: 2 and 0.
TEST_F(layouttools, relationwindowcombinesandsteps) {
  make(3, {{1, 2}, {2, 3}});
  g.getrelationid("B", true);
  g.rlist[0] = "A";
  g.link(1).safeputweight(1, 0);
  g.link(1).safeputweight(2, 2);
  g.link(2).safeputweight(1, 3);
  g.currentrel = 1;
  TRelationDlg d(g, s, redraw);
  // Relations count from 1 and list rows from 0, so `currentrel` 1 must come up as row 0 selected
  // alone.
  d.activated();
  EXPECT_TRUE(d.CheckListBox1->selected(0));
  EXPECT_FALSE(d.CheckListBox1->selected(1));
  d.set("CheckListBox1", "A, B");
  // Link 1 weighs 0 in A and 2 in B, link 2 weighs 3 and 0. Each has a tie in just one relation,
  // so OR shows both and AND neither.
  d.press("OR");
  EXPECT_TRUE(g.link(1).active);
  EXPECT_TRUE(g.link(2).active);
  d.press("AND");
  EXPECT_FALSE(g.link(1).active);
  EXPECT_FALSE(g.link(2).active);
  EXPECT_EQ(g.currentrel, 0);
  d.press("Clear");
  EXPECT_TRUE(g.link(1).active);  // AND over nothing: every alive line
  // OR over nothing is the opposite of AND over nothing: no line qualifies.
  d.press("OR");
  EXPECT_FALSE(g.link(1).active);
  d.set("pOperator", "  >=");
  d.set("pCutoff", "2");
  // Relation B is now tested with >= 2: link 1 has 2 and stays, link 2 has 0 and hides.
  d.press("Next");
  EXPECT_EQ(g.currentrel, 2);
  EXPECT_EQ(g.currentop, 2);
  EXPECT_EQ(g.currentcut, "2");
  EXPECT_TRUE(g.link(1).active);
  EXPECT_FALSE(g.link(2).active);
  d.press("Next");  // past the last: the first
  EXPECT_EQ(g.currentrel, 1);
  EXPECT_TRUE(d.CheckListBox1->selected(0));
  EXPECT_GT(redraws, 5);
}

TEST_F(layouttools, toolboxmovesatonce) {
  make(2, {{1, 2}});
  TRotateDlg d(g, redraw);
  d.set("pshiftamt", "7");
  d.set("pshiftamt", "");
  d.press("UpDown3Right");
  EXPECT_EQ(g.node(1).x, 47);
  EXPECT_EQ(g.node(2).x, 87);
  d.press("UpDown2Up");
  EXPECT_EQ(g.node(1).y, 43);
  // Text that is no number leaves the ratio at 0.1. Editing amounts repaints nothing, so the two
  // redraws come from the two arrow presses.
  d.set("pzoomratio", "abc");
  EXPECT_DOUBLE_EQ(d.amounts.zoomratio, 0.1);
  EXPECT_EQ(redraws, 2);
  d.press("Center");
  d.press("Size");
  EXPECT_EQ(redraws, 4);
}

TEST_F(layouttools, ordinationrunsonlytheiterativemethod) {
  make(3, {});
  g.addlink(1, 2, 1, 5);
  g.addlink(2, 3, 1, 1);
  TOrdinationDlg d(g, s, redraw);
  d.refill(false);
  // The refused method must give its message and leave the picture alone, hence no redraw.
  d.set("RadioGroup2", "Gower metric MDS");
  d.press("OK");
  EXPECT_EQ(said(), std::vector<std::string>{"Not yet implemented."});
  EXPECT_EQ(redraws, 0);
  d.set("RadioGroup2", "Iterative metric MDS");
  d.press("OK");
  EXPECT_EQ(redraws, 1);
  // Stops the test here if there are too few lines, since the next check indexes the memo.
  ASSERT_GE(d.Memo1->lines().size(), 2u);
  EXPECT_EQ(d.Memo1->lines()[0], "Iteration:  Stress");
  EXPECT_EQ(d.relnum, 1);
}

TEST_F(layouttools, attributewindowandcircle) {
  make(3, {{1, 2}, {2, 3}, {1, 3}});
  g.addtextattribute("v", {"2", "NA", "1"}, nullptr);
  TAttribLayoutDlg a(g, redraw);
  a.refill();
  EXPECT_EQ(a.xaxis->text(), "Select:");
  a.set("xaxis", "v");
  EXPECT_TRUE(a.xbox->checked());
  // Node 2 has "NA" and so no place on the axis: it is hidden. Node 1 with value 2 lands to the
  // right of node 3 with value 1.
  a.press("Ok");
  EXPECT_FALSE(g.nodeavail(2));
  EXPECT_GT(g.node(1).x, g.node(3).x);

  tcirclerandom r;
  TCircleDlg c(g, r, redraw);
  c.refill();
  c.press("Optimization (slow)");
  EXPECT_FALSE(c.ComboBox1->enabled());
  c.press("Apply");
  // One redraw is from Ok in the attribute window and one from Apply here; choosing the
  // optimization adds none.
  EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace vt::drawing
