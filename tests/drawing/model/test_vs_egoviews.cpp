// The ego views: which nodes the simple ego net, the viewer and Pemby's
// chart show on small directed networks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_egoviews.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class vsegoviews : public test::drawtest {
 protected:
  std::vector<std::int32_t> active() {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).active) r.push_back(i);
    return r;
  }
  std::vector<std::int32_t> alive() {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).alive) r.push_back(i);
    return r;
  }
  static std::vector<bool> only(std::int32_t n, std::vector<std::int32_t> on) {
    std::vector<bool> t(static_cast<std::size_t>(n), false);
    for (std::int32_t i : on) t[static_cast<std::size_t>(i - 1)] = true;
    return t;
  }
  TGraph g;
};

TEST_F(vsegoviews, simpleEgoNetByDistance) {
  // 1 -> 2 -> 3 -> 4 -> 5; node 6 deleted.
  test::buildgraph(g, 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  g.node(6).alive = false;
  EXPECT_EQ(applyegonet(g, only(6, {2}), 1), 1);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2, 3}));
  applyegonet(g, only(6, {2}), 2);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2, 3, 4}));
  // "Clr" and "All".
  EXPECT_EQ(applyegonet(g, only(6, {}), 1), -1);
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(applyegonet(g, std::vector<bool>(6, true), 1), 5);
  EXPECT_EQ(active().size(), 6u);
  EXPECT_FALSE(g.nodeavail(6));
  // A link switched off by a filter brings nobody in.
  g.link(2).active = false;
  applyegonet(g, only(6, {2}), 1);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2}));
  // Stepping wraps at both ends.
  EXPECT_EQ(egonetdown(5, 6), 0);
  EXPECT_EQ(egonetup(0, 6), 5);
  EXPECT_EQ(egonetdown(2, 6), 3);
}

TEST_F(vsegoviews, viewerConditions) {
  // 1 <-> 2, 1 -> 3, 4 -> 1, 3 -> 6; 5 alone.
  test::buildgraph(g, 6, {{1, 2}, {2, 1}, {1, 3}, {4, 1}, {3, 6}});
  egoviewdata data;
  ASSERT_TRUE(data.refresh(g));
  ASSERT_EQ(data.rows(), 6);
  egoviewsettings s;
  runegoview(g, data, only(6, {1}), s);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2, 3, 4}));
  s.both = true;
  runegoview(g, data, only(6, {1}), s);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2}));
  // FROM >= 1 with "Or": every row, reachable or not.
  s.both = false;
  s.fromop = egoop::atleast;
  runegoview(g, data, only(6, {1}), s);
  EXPECT_EQ(active().size(), 6u);
  // Two egos: the union; alter looks go to every other node; a value
  // that is no integer reads 1.
  s.fromop = egoop::atmost;
  s.tovalue = "x";
  s.usesize = s.usecolor = true;
  runegoview(g, data, only(6, {2, 6}), s);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 2, 3, 6}));
  EXPECT_EQ(g.node(2).size, 14);
  EXPECT_EQ(g.node(5).size, 8);
  EXPECT_EQ(g.node(5).color, 255u);
  EXPECT_EQ(g.node(6).color, 0u);
  // Distance exactly 2 from 1.
  s = egoviewsettings();
  s.fromop = s.toop = egoop::equal;
  s.fromvalue = s.tovalue = "2";
  runegoview(g, data, only(6, {1}), s);
  EXPECT_EQ(active(), (std::vector<std::int32_t>{1, 6}));
}

TEST_F(vsegoviews, pembysChart) {
  // Groups: 1, 2 "A"; 3 "B"; 4 "C"; 5 "c". 1 -> 3, 3 -> 4, 2 -> 5, 4 -> 1.
  test::buildgraph(g, 5, {{1, 3}, {3, 4}, {2, 5}, {4, 1}});
  const std::int32_t a = g.GetAttributePosition("grp", true);
  const char* grp[] = {"A", "A", "B", "C", "c"};
  for (std::int32_t i = 1; i <= 5; ++i) g.setattributevalue(i, a, grp[i - 1]);
  g.node(5).active = false;  // hidden before the window starts
  std::vector<std::string> values;
  std::vector<bool> ticked;
  pembychart::groups(g, a, values, ticked);
  EXPECT_EQ(values, (std::vector<std::string>{"A", "B", "C", "c"}));
  EXPECT_EQ(ticked, (std::vector<bool>{true, true, true, false}));
  pembychart c;
  c.snapshot(g);
  pembyoptions o;
  o.recolor = false;
  for (std::int32_t i = 1; i <= 5; ++i) g.node(i).color = 7;
  c.apply(g, a, values, only(4, {1}), o);
  EXPECT_EQ(alive(), (std::vector<std::int32_t>{1, 2, 3, 4}));  // 3, 4 alters of 1; 5 was hidden
  EXPECT_TRUE(c.isego[1] && c.isego[2] && c.isalter[3] && c.isalter[4] && !c.isalter[5]);
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(g.node(i).color, 7u);
  // The tie among alters 3 -> 4 follows its box.
  EXPECT_TRUE(g.link(2).alive);
  o.amongalters = false;
  o.recolor = true;
  c.apply(g, a, values, only(4, {1}), o);
  EXPECT_FALSE(g.link(2).alive);
  EXPECT_EQ(g.node(1).color, 0u);
  EXPECT_EQ(g.node(3).color, 255u);
  // The hidden group never shows; nothing ticked hides everything.
  c.apply(g, a, values, only(4, {4}), o);
  EXPECT_TRUE(alive().empty());
  // "+" on three groups: 1, then 1-2, then all, then the first again.
  std::int32_t step = -1;
  EXPECT_EQ(pembycumulative(step, 3), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pembycumulative(step, 3), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(pembycumulative(step, 3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(pembycumulative(step, 3), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace vt::drawing
