// The circle layout, the toolbox's moves and the choice of lines by relation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "drawing/model/vs_circlelayout.h"
#include "drawing/model/vs_movetools.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

class vsmovetools : public vt::drawing::test::drawtest {
 protected:
  void SetUp() override {
    drawtest::SetUp();
    settings.drawrect = {0, 0, 440, 340};
    statuscode = 0;
  }
  void make(TGraph& g, std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& e) {
    buildgraph(g, n, e);
    adopt(g);
  }
};

bool ispermutation(std::vector<std::int32_t> p) {
  std::sort(p.begin(), p.end());
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] != static_cast<std::int32_t>(i)) return false;
  return true;
}

// Slot k of 3 at the angle 120 (k - 1) degrees, x = sin, y = cos: slot 1 at
// (0, 1), slot 2 at (0.87, -0.5), slot 3 at (-0.87, -0.5).
TEST_F(vsmovetools, circleinattributeorder) {
  TGraph g;
  make(g, 3, {{1, 2}, {2, 3}});
  const std::int32_t a = g.addtextattribute("name", {"b", "a", "c"}, nullptr);
  circlebyattribute(g, a);
  EXPECT_GT(g.node(2).y, g.node(1).y);  // node 2 in slot 1
  EXPECT_EQ(g.node(1).y, g.node(3).y);
  EXPECT_GT(g.node(1).x, g.node(2).x);  // node 1 in slot 2
  EXPECT_GT(g.node(2).x, g.node(3).x);  // node 3 in slot 3

  // A hidden node takes no slot: the other two sit opposite each other.
  g.node(1).active = false;
  circlebyattribute(g, a);
  EXPECT_EQ(g.node(2).x, g.node(3).x);
  EXPECT_GT(g.node(2).y, g.node(3).y);
}

TEST_F(vsmovetools, annealingshortensthecircle) {
  // A ring of eight numbered out of order: the best order costs 8.
  TGraph g;
  const std::vector<std::int32_t> ring = {1, 5, 2, 7, 3, 8, 4, 6};
  std::vector<std::pair<std::int32_t, std::int32_t>> e;
  for (std::size_t i = 0; i < ring.size(); ++i) e.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
  make(g, 8, e);
  std::vector<std::int32_t> identity(9);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(circlecost(g, identity), 4 + 3 + 3 + 4 + 3 + 4 + 2 + 3);
  tcirclerandom r = tcirclerandom::fromclock(1234);
  const std::vector<std::int32_t> p = circleorder(g, r);
  ASSERT_TRUE(ispermutation(p));
  EXPECT_EQ(circlecost(g, p), 8);

  // The cost kept from trial to trial is the recount's, on a graph with
  // a self-link and a repeated tie too.
  TGraph dense;
  make(dense, 12,
       {{1, 7},
        {2, 9},
        {3, 3},
        {4, 11},
        {5, 12},
        {6, 1},
        {7, 2},
        {8, 10},
        {9, 4},
        {10, 6},
        {11, 8},
        {12, 5},
        {1, 9},
        {3, 8},
        {1, 7}});
  tcirclerandom q = tcirclerandom::fromclock(7);
  std::int64_t kept = -1;
  const std::vector<std::int32_t> pd = circleorder(dense, q, &kept);
  ASSERT_TRUE(ispermutation(pd));
  EXPECT_EQ(kept, circlecost(dense, pd));

  // The same clock, the same order.
  tcirclerandom again = tcirclerandom::fromclock(1234);
  EXPECT_EQ(circleorder(g, again), p);
}

TEST_F(vsmovetools, annealingwithoutlinksortinynetworks) {
  TGraph g;
  make(g, 10, {});
  tcirclerandom r = tcirclerandom::fromclock(99);
  const std::vector<std::int32_t> p = circleorder(g, r);
  ASSERT_TRUE(ispermutation(p));
  std::vector<std::int32_t> identity(11);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_NE(p, identity);  // every trial accepted

  TGraph small;
  make(small, 3, {{1, 2}, {2, 3}});
  EXPECT_EQ(circleorder(small, r), (std::vector<std::int32_t>{0, 1, 2, 3}));
  circlelayout(small, r);
  EXPECT_GT(small.node(1).y, small.node(2).y);
}

// ---- the toolbox ---------------------------------------------------------------

TEST_F(vsmovetools, fourquarterturnsreturnthepicture) {
  TGraph g;
  make(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  const std::vector<std::pair<std::int32_t, std::int32_t>> at = {{100, 80}, {180, 120}, {150, 200}, {90, 170}};
  for (std::int32_t i = 1; i <= 4; ++i) {
    g.node(i).x = at[static_cast<std::size_t>(i - 1)].first;
    g.node(i).y = at[static_cast<std::size_t>(i - 1)].second;
  }
  g.recenter(g.settings.canvaswidth(), g.settings.canvasheight(), true);
  std::vector<std::pair<std::int32_t, std::int32_t>> start;
  for (std::int32_t i = 1; i <= 4; ++i) start.emplace_back(g.node(i).x, g.node(i).y);
  rotatepicture(g, 90);
  // A quarter turn: the picture's width and height swap.
  EXPECT_NEAR(std::abs(g.node(1).x - g.node(3).x), std::abs(start[0].second - start[2].second), 2);
  for (int k = 0; k < 3; ++k) rotatepicture(g, 90);
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_NEAR(g.node(i).x, start[static_cast<std::size_t>(i - 1)].first, 2) << i;
    EXPECT_NEAR(g.node(i).y, start[static_cast<std::size_t>(i - 1)].second, 2) << i;
  }
}

TEST_F(vsmovetools, toolboxamountsandmoves) {
  ttoolboxsettings t;
  t.setshifttext("25");
  t.setshifttext("");
  EXPECT_EQ(t.shiftamount, 25);
  t.setshifttext("x");
  EXPECT_EQ(t.shiftamount, 25);
  t.setzoomtext("0.5");
  t.setzoomtext("");
  EXPECT_DOUBLE_EQ(t.zoomratio, 0.5);
  t.setzoomtext("abc");
  EXPECT_DOUBLE_EQ(t.zoomratio, 0.1);

  TGraph g;
  make(g, 2, {{1, 2}});
  g.node(2).active = false;
  shiftpicture(g, 5, -3);
  EXPECT_EQ(g.node(1).x, 45);
  EXPECT_EQ(g.node(1).y, 47);
  EXPECT_EQ(g.node(2).x, 80);  // not available: stays
  g.node(2).active = true;
  g.node(1).y = 60;  // below node 2 (y 50), left of it
  flippicture(g, true);
  EXPECT_LT(g.node(1).y, g.node(2).y);
  flippicture(g, false);
  EXPECT_GT(g.node(1).x, g.node(2).x);
}

// ---- relations -----------------------------------------------------------------

// One link with weight 0 in A and 2 in B, another with 3 in A only.
void tworelations(TGraph& g) {
  g.getrelationid("B", true);
  g.rlist[0] = "A";
  g.link(1).safeputweight(1, 0);
  g.link(1).safeputweight(2, 2);
  g.link(2).safeputweight(1, 3);
  g.link(2).safeputweight(2, 0);
}

TEST_F(vsmovetools, relationselectionbyandandor) {
  TGraph g;
  make(g, 3, {{1, 2}, {2, 3}});
  tworelations(g);
  struct row {
    std::vector<char> checked;
    bool useand;
    bool first, second;
  };
  const std::vector<row> rows = {
      {{1, 1}, false, true, true}, {{1, 1}, true, false, false}, {{0, 1}, false, true, false},
      {{1, 0}, true, false, true}, {{0, 0}, true, true, true},   {{0, 0}, false, false, false},
  };
  for (const row& r : rows) {
    trelationselection sel;
    sel.checked = r.checked;
    sel.useand = r.useand;
    applyrelationselection(g, sel);
    EXPECT_EQ(g.link(1).active, r.first) << int(r.checked[0]) << int(r.checked[1]) << r.useand;
    EXPECT_EQ(g.link(2).active, r.second) << int(r.checked[0]) << int(r.checked[1]) << r.useand;
  }
  trelationselection sel;
  sel.checked = {0, 1};
  sel.op = relge;
  sel.cuttext = "2";
  applyrelationselection(g, sel);
  EXPECT_EQ(g.currentrel, 2);
  EXPECT_EQ(g.currentop, relge);
  EXPECT_EQ(g.currentcut, "2");
  EXPECT_TRUE(g.link(1).active);
  sel.checked = {1, 1};
  sel.cuttext = "x";  // not a number: 0
  applyrelationselection(g, sel);
  EXPECT_EQ(g.currentrel, 0);
  EXPECT_TRUE(g.link(1).active);
  EXPECT_TRUE(g.link(2).active);
}

TEST_F(vsmovetools, steppingwrapsandkeepstheorientation) {
  TGraph g;
  // Both relations hold the same ring of six, so each step's relayout
  // lands near the picture before, whichever way that one is turned.
  make(g, 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}});
  g.getrelationid("B", true);
  for (std::int32_t k = 1; k <= g.nl; ++k) g.link(k).safeputweight(2, 1);
  for (std::int32_t i = 1; i <= 6; ++i) {
    const double a = 2 * 3.14159265 * i / 6;
    g.node(i).x = static_cast<std::int32_t>(200 + 100 * std::cos(a));
    g.node(i).y = static_cast<std::int32_t>(150 + 100 * std::sin(a));
  }
  tlayoutsettings s;
  trelationselection sel;
  for (bool mirrored : {false, true}) {
    if (mirrored)
      for (std::int32_t i = 1; i <= 6; ++i) g.node(i).x = 400 - g.node(i).x;
    std::vector<double> bx, by;
    for (std::int32_t i = 1; i <= 6; ++i) {
      bx.push_back(g.node(i).x);
      by.push_back(g.node(i).y);
    }
    steprelation(g, s, sel, true);
    // The positions before and after agree in sign of direction on both axes.
    auto corr = [](const std::vector<double>& a, const std::vector<double>& b) {
      const double ma = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
      const double mb = std::accumulate(b.begin(), b.end(), 0.0) / b.size();
      double sab = 0, saa = 0, sbb = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
      }
      return sab / std::sqrt(saa * sbb);
    };
    std::vector<double> ax, ay;
    for (std::int32_t i = 1; i <= 6; ++i) {
      ax.push_back(g.node(i).x);
      ay.push_back(g.node(i).y);
    }
    EXPECT_GT(corr(bx, ax), 0.9) << mirrored;
    EXPECT_GT(corr(by, ay), 0.9) << mirrored;
  }
  // Two steps from the start: relation 2, then back to relation 1.
  EXPECT_EQ(sel.step, 0);
  EXPECT_EQ(g.currentrel, 1);
  steprelation(g, s, sel, false);
  EXPECT_EQ(g.currentrel, 2);
  EXPECT_EQ(sel.checked, (std::vector<char>{0, 1}));
}

}  // namespace
