// Symmetrizing, reciprocal styling, reversal, attribute to relation,
// collapsing, the random network and the group-by layouts on small
// networks worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_transform.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/progress.h"
#include "platform/system/resources.h"
#include "tests/support/testsupport.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class vstransform : public test::drawtest {
 protected:
  // Available links as (from, to) by key.
  std::set<std::pair<std::string, std::string>> arcs(std::int32_t rel = 0) const {
    std::set<std::pair<std::string, std::string>> r;
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.linkavail(k) && (rel == 0 || g.link(k).getweight(rel) > 0))
        r.emplace(g.node(g.link(k).f).key(), g.node(g.link(k).t).key());
    return r;
  }
  void values(const std::string& name, const std::vector<std::string>& v) {
    if (g.alist.empty()) g.alist = {"ID"};
    const std::int32_t a = g.GetAttributePosition(name, true);
    for (std::size_t i = 0; i < v.size(); ++i) g.setattributevalue(static_cast<std::int32_t>(i) + 1, a, v[i]);
  }
  TGraph g;
};

TEST_F(vstransform, SymmetrizeByMinimumAndMaximum) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 2}});
  const std::int32_t mn = symmetrizeties(g, false, symmetrizename(false));
  EXPECT_EQ(g.rlist[static_cast<std::size_t>(mn) - 1], "MinSym");
  EXPECT_EQ(arcs(mn), (std::set<std::pair<std::string, std::string>>{{"B", "C"}, {"C", "B"}}));

  const std::int32_t mx = symmetrizeties(g, true, "MaxSym");
  EXPECT_EQ(symmetrizeties(g, true, "maxsym"), mx);  // the same relation again
  EXPECT_EQ(g.nr, 3);
  EXPECT_EQ(arcs(mx).size(), 4u);
  EXPECT_EQ(g.nl, 4);  // B -> A added once, no duplicate
  EXPECT_TRUE(arcs(mx).count({"B", "A"}));

  TGraph oneway;
  test::buildgraph(oneway, 3, {{1, 2}, {2, 3}});
  const std::int32_t r = symmetrizeties(oneway, false, "MinSym");
  EXPECT_GE(r, 1);
  for (std::int32_t k = 1; k <= oneway.nl; ++k) EXPECT_EQ(oneway.link(k).getweight(r), 0.0f);
}

TEST_F(vstransform, ReciprocalStyleAndReversal) {
  test::buildgraph(g, 3, {{1, 2}, {2, 1}, {1, 3}, {3, 3}});
  highlightreciprocalties(g, treciprocalstyle());
  for (std::int32_t k : {1, 2, 4}) {
    EXPECT_EQ(g.link(k).color, colors::red) << k;
    EXPECT_EQ(g.link(k).size, 1) << k;
  }
  EXPECT_EQ(g.link(3).color, colors::blue);
  EXPECT_EQ(g.link(3).size, 2);

  g.link(3).weight = 7;
  g.link(3).safeputweight(1, 5);
  reversedirections(g, false);
  EXPECT_EQ(g.findlink(3, 1), 3);
  EXPECT_EQ(g.link(3).getweight(1), 5.0f);  // the value stays with the link
  reversedirections(g, false);
  EXPECT_EQ(g.findlink(1, 3), 3);
  EXPECT_EQ(g.findlink(1, 2), 1);

  g.link(3).active = false;
  reversedirections(g, true);
  EXPECT_EQ(g.link(3).f, 1);
  EXPECT_EQ(g.link(3).t, 3);
  EXPECT_EQ(g.link(1).f, 2);
}

TEST_F(vstransform, AttributeToRelation) {
  test::buildgraph(g, 4, {});
  values("kind", {"A", "A", "B", "A"});
  g.node(4).active = false;
  const std::int32_t r = attribtorelation(g, "kind", attribtorelationname("kind"));
  EXPECT_EQ(g.rlist[static_cast<std::size_t>(r) - 1], "Same kind");
  EXPECT_EQ(g.currentrel, r);
  EXPECT_EQ(arcs(r), (std::set<std::pair<std::string, std::string>>{{"A", "B"}, {"B", "A"}}));
  EXPECT_EQ(g.nl, 2);
  EXPECT_EQ(attribtorelation(g, "kind", "Same kind"), r);
  EXPECT_EQ(g.nl, 2);

  // "Select:" names no attribute: refused, once, with nothing made.
  const auto attributes = g.alist;
  const auto relations = g.rlist;
  EXPECT_EQ(attribtorelation(g, "Select:", "Same"), 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{attribtorelationnoattribute("Select:")}));
  EXPECT_EQ(g.alist, attributes);
  EXPECT_EQ(g.rlist, relations);
  EXPECT_EQ(g.nl, 2);

  // Unknown values ("?", empty, blanks) are like no other value.
  g.node(4).active = true;
  values("maybe", {"?", "", "?", " "});
  const std::int32_t none = attribtorelation(g, "maybe", "Same maybe");
  EXPECT_TRUE(arcs(none).empty());
  EXPECT_EQ(g.nl, 2);
  values("some", {"x", "?", "x", "?"});
  EXPECT_EQ(arcs(attribtorelation(g, "some", "Same some")),
            (std::set<std::pair<std::string, std::string>>{{"A", "C"}, {"C", "A"}}));
}

// a, b (x) and c, d (y); a -> c weight 2, b -> c weight 3, a -> b weight 1.
TEST_F(vstransform, CollapseByMethod) {
  struct row {
    std::int32_t method;
    float across, self;
  };
  for (const row& c : std::vector<row>{{collapsefrequency, 2, 1},
                                       {collapsesum, 5, 1},
                                       {collapseaverage, 2.5f, 1},
                                       {collapseminimum, 2, 1},
                                       {collapsemaximum, 3, 1},
                                       {collapsepresence, 1, 1}}) {
    TGraph h;
    test::buildgraph(h, 4, {{1, 3}, {2, 3}, {1, 2}});
    h.link(1).safeputweight(1, 2);
    h.link(2).safeputweight(1, 3);
    h.alist = {"ID"};
    const std::int32_t a = h.GetAttributePosition("grp", true);
    for (std::int32_t i = 1; i <= 4; ++i) h.setattributevalue(i, a, i <= 2 ? "x" : "y");
    ASSERT_EQ(collapsenodesbyattribute(h, "grp", c.method), 2) << c.method;
    ASSERT_EQ(h.np, 6);
    EXPECT_EQ(h.node(5).key(), "G-x");
    EXPECT_EQ(h.node(5).x, 60);  // mean of 40 and 80
    EXPECT_EQ(h.node(6).x, 140);
    const std::int32_t across = h.findlink(5, 6), self = h.findlink(5, 5);
    ASSERT_GT(across, 0) << c.method;
    ASSERT_GT(self, 0) << c.method;
    EXPECT_FLOAT_EQ(h.link(across).getweight(1), c.across) << c.method;
    EXPECT_FLOAT_EQ(h.link(self).getweight(1), c.self) << c.method;
    EXPECT_EQ(h.findlink(6, 6), 0);
    EXPECT_EQ(h.findlink(6, 5), 0);
    EXPECT_EQ(h.nl, 5);
    const std::int32_t s = h.GetAttributePosition("SuperNode", false);
    for (std::int32_t i = 1; i <= 4; ++i) {
      EXPECT_FALSE(h.node(i).active);
      EXPECT_EQ(h.attribute(i, s), "0");
    }
    EXPECT_TRUE(h.node(5).active && h.node(6).active);
    EXPECT_EQ(h.attribute(6, s), "1");
  }
}

TEST_F(vstransform, CollapseAcrossRelationsBlanksAndAgain) {
  test::buildgraph(g, 4, {{1, 3}, {2, 3}});
  g.link(1).safeputweight(1, 2);
  g.link(2).safeputweight(1, 0);  // only in the second relation
  g.link(2).safeputweight(g.getrelationid("other", true), 4);
  values("grp", {"big x", "big x", "y", "y"});
  ASSERT_EQ(collapsenodesbyattribute(g, "grp", collapseminimum), 2);
  EXPECT_EQ(g.node(5).key(), "G-bigx");
  const std::int32_t k = g.findlink(5, 6);
  ASSERT_GT(k, 0);
  EXPECT_EQ(g.link(k).getweight(1), 0.0f);
  EXPECT_EQ(g.link(k).getweight(2), 0.0f);
  EXPECT_EQ(g.nl, 3);  // one link for both relations

  EXPECT_EQ(collapsenodesbyattribute(g, "missing", collapsesum), 0);
  EXPECT_EQ(g.np, 6);
  // The super nodes have no value of their own: refused by name, nothing
  // done; by their own mark, a second set of one node.
  sys::scriptedhandler().clear();
  EXPECT_EQ(collapsenodesbyattribute(g, "grp", collapsesum), 0);
  EXPECT_EQ(vt::test::shownmessages(), std::vector<std::string>{collapsenodesunknown("grp", "G-bigx", 2)});
  EXPECT_EQ(g.np, 6);
  EXPECT_EQ(collapsenodesbyattribute(g, "SuperNode", collapsesum), 1);
  EXPECT_EQ(g.np, 7);
  EXPECT_EQ(g.numnodeavail(), 1);
  EXPECT_GT(g.findlink(7, 7), 0);  // the 5 -> 6 link as a self-loop
}

TEST_F(vstransform, RandomNetworkFields) {
  trandomnetworkdialog d;
  d.nodes = "10";
  d.ties = "5";
  d.tieschanged();
  EXPECT_EQ(d.density, "0.111");
  EXPECT_EQ(d.avgdegree, "1.000");

  trandomnetworkdialog e;
  e.nodes = "10";
  e.directed = true;
  e.density = "0.5";
  e.densitychanged();
  EXPECT_EQ(e.ties, "45");
  EXPECT_EQ(e.avgdegree, "4.500");

  trandomnetworkdialog f;
  f.nodes = "10";
  f.density = "0.5";
  f.densitychanged();
  EXPECT_EQ(f.ties, "22");  // 22.5 to even
  f.directed = true;
  f.nodeschanged();
  EXPECT_EQ(f.ties, "45");

  trandomnetworkdialog a;
  a.nodes = "5";
  a.avgdegree = "2";
  a.avgdegreechanged();
  EXPECT_EQ(a.density, "0.500");
  EXPECT_EQ(a.ties, "5");
  a.avgdegree = "x";
  a.avgdegreechanged();
  EXPECT_EQ(a.ties, "5");
}

TEST_F(vstransform, RandomNetworkSizes) {
  globalseed = 12345;
  randomnetwork(g, 10, 5, false);
  EXPECT_EQ(g.np, 10);
  EXPECT_EQ(g.nl, 10);
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    EXPECT_GT(g.findlink(g.link(k).t, g.link(k).f), 0);
    EXPECT_NE(g.link(k).f, g.link(k).t);
  }
  randomnetwork(g, 4, 100, true);
  EXPECT_EQ(g.nl, 12);
  randomnetwork(g, 0, 3, false);
  EXPECT_EQ(g.np, 0);
  EXPECT_EQ(g.nl, 0);
  trandomnetworkdialog d;
  d.nodes = "3";
  d.ties = "x";
  EXPECT_FALSE(randomnetworkfromdialog(g, d));
}

// Four nodes, two undirected ties: each of the 15 tie sets about 1/15 of the draws.
TEST_F(vstransform, RandomNetworkIsUniform) {
  globalseed = 7;
  std::map<std::set<std::pair<std::int32_t, std::int32_t>>, std::int32_t> seen;
  const std::int32_t draws = 30000;
  for (std::int32_t d = 0; d < draws; ++d) {
    randomnetwork(g, 4, 2, false);
    std::set<std::pair<std::int32_t, std::int32_t>> s;
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.link(k).f > g.link(k).t) s.emplace(g.link(k).f, g.link(k).t);
    ASSERT_EQ(s.size(), 2u);
    ++seen[s];
  }
  ASSERT_EQ(seen.size(), 15u);
  double chi = 0;
  for (const auto& [s, c] : seen) chi += (c - draws / 15.0) * (c - draws / 15.0) / (draws / 15.0);
  EXPECT_LT(chi, 36.1);  // 14 degrees of freedom, p = 0.001
}

// The bounded draw is the draw of the dialog's description: places (y, then
// x) first, then one key a candidate pair in pair order, the t smallest
// keys (ties by pair) becoming the ties in key order.
TEST_F(vstransform, RandomNetworkKeepsTheSmallestKeysOfEveryPair) {
  for (const bool directed : {false, true}) {
    globalseed = 99;
    const trandomdraw d = drawrandomnetwork(30, 40, directed);
    globalseed = 99;
    for (std::int32_t i = 0; i < 30; ++i) {
      const auto y = static_cast<std::int32_t>(randombelow(400));
      const auto x = static_cast<std::int32_t>(randombelow(400));
      ASSERT_EQ(d.places[static_cast<std::size_t>(i)], std::make_pair(x, y)) << i;
    }
    std::vector<std::tuple<float, std::int32_t, std::int32_t>> all;
    for (std::int32_t i = directed ? 1 : 2; i <= 30; ++i)
      for (std::int32_t j = 1; j <= (directed ? 30 : i - 1); ++j)
        if (i != j) all.emplace_back(static_cast<float>(random()), i, j);
    std::sort(all.begin(), all.end());
    ASSERT_EQ(d.ties.size(), 40u) << directed;
    for (std::size_t k = 0; k < 40; ++k)
      EXPECT_EQ(d.ties[k], std::make_pair(std::get<1>(all[k]), std::get<2>(all[k]))) << directed << " " << k;
  }
}

// A network the machine cannot hold is refused before anything is cleared,
// naming the node count and the need; the shown network stays.
TEST_F(vstransform, RandomNetworkTooLargeIsRefusedBeforeTheClear) {
  test::buildgraph(g, 3, {{1, 2}});
  sys::setmachinefigures(64 << 20, -1);
  sys::scriptedhandler().clear();
  trandomnetworkdialog d;
  d.nodes = "100000";
  d.ties = "5000000";
  bool cleared = false;
  EXPECT_FALSE(randomnetworkfromdialog(g, d, [&] { cleared = true; }));
  sys::setmachinefigures(-1, -1);
  EXPECT_FALSE(cleared);
  EXPECT_EQ(g.np, 3);
  EXPECT_EQ(g.nl, 1);
  const auto shown = vt::test::shownmessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("ERROR: Create Random Network of 100000 nodes: ", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("GB"), std::string::npos) << shown[0];
  // Stopped while drawing: nothing is cleared either.
  sys::testprogress stop(1);
  d.nodes = "50";
  d.ties = "5";
  EXPECT_THROW(randomnetworkfromdialog(g, d, [&] { cleared = true; }), sys::stoprequested);
  EXPECT_FALSE(cleared);
  EXPECT_EQ(g.np, 3);
}

TEST_F(vstransform, GroupByTargets) {
  test::buildgraph(g, 4, {{1, 2}});
  values("k", {"a", "b", "a", "b"});
  timat t;
  ASSERT_TRUE(groupbycategoricaltargets(g, g.GetAttributePosition("k", false), t));
  EXPECT_EQ(t.iget(1, 3), 1);
  EXPECT_EQ(t.iget(1, 2), 4);
  EXPECT_EQ(t.iget(2, 4), 1);

  values("same", {"3", "3", "3", "3"});
  tsmat c;
  ASSERT_TRUE(groupbycontinuoustargets(g, g.GetAttributePosition("same", false), c));
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ(static_cast<float>(c.fget(i, j)), 1.0f);

  // 0, 1, 3 and a text, which is unknown rather than 0: over the known
  // values T = |d| + 0.01 from 0.01 to 3.01, range 3; the text's pairs get
  // no target (0), out of the layout's reach.
  for (const char* unknown : {"x", "?"}) {
    SCOPED_TRACE(unknown);
    values("v", {"0", "1", "3", unknown});
    ASSERT_TRUE(groupbycontinuoustargets(g, g.GetAttributePosition("v", false), c));
    EXPECT_NEAR(c.fget(1, 1), 1.0, 1e-5);
    EXPECT_NEAR(c.fget(1, 2), 4.0 / 3 + 1, 1e-5);
    EXPECT_NEAR(c.fget(1, 3), 5.0, 1e-5);
    for (std::int32_t i = 1; i <= 4; ++i) {
      EXPECT_FLOAT_EQ(static_cast<float>(c.fget(i, 4)), 0.0f);
      EXPECT_FLOAT_EQ(static_cast<float>(c.fget(4, i)), 0.0f);
    }
  }
  // The same values in units of 1e-8 and 1e8 (and 1e-5, within the 0.0003
  // of an equality test) give the same targets; equal ones give 1.
  for (const char* unit : {"e-8", "e8", "e-5"}) {
    SCOPED_TRACE(unit);
    const std::string u = unit;
    values("u", {"0" + u, "1" + u, "3" + u, "3" + u});
    ASSERT_TRUE(groupbycontinuoustargets(g, g.GetAttributePosition("u", false), c));
    EXPECT_NEAR(c.fget(1, 2), 4.0 / 3 + 1, 1e-5);
    EXPECT_NEAR(c.fget(1, 3), 5.0, 1e-5);
    EXPECT_NEAR(c.fget(3, 4), 1.0, 1e-5);
    values("u", {"3" + u, "3" + u, "3" + u, "3" + u});
    ASSERT_TRUE(groupbycontinuoustargets(g, g.GetAttributePosition("u", false), c));
    EXPECT_FLOAT_EQ(static_cast<float>(c.fget(1, 2)), 1.0f);
  }
}

TEST_F(vstransform, GroupByLayoutGathersGroupsAndKeepsHidden) {
  settings.drawrect = {0, 0, 400, 400};
  adopt(g);
  test::buildgraph(g, 7, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}});
  adopt(g);
  const std::int32_t ys[] = {0, 30, 300, 80, 250, 120, 200, 77};
  for (std::int32_t i = 1; i <= 7; ++i) g.node(i).y = ys[i];
  values("k", {"a", "b", "a", "b", "a", "b", "a"});
  g.node(7).active = false;
  g.node(7).x = 11;
  g.node(7).y = 22;
  tlayoutsettings s;
  groupbyattribute(g, s, "k", false);
  EXPECT_EQ(g.node(7).x, 11);
  EXPECT_EQ(g.node(7).y, 22);
  auto dist = [&](std::int32_t i, std::int32_t j) {
    return std::hypot(g.node(i).x - g.node(j).x, g.node(i).y - g.node(j).y);
  };
  double within = 0, across = 0;
  std::int32_t nw = 0, na = 0;
  for (std::int32_t i = 1; i <= 6; ++i)
    for (std::int32_t j = i + 1; j <= 6; ++j) {
      if ((i + j) % 2 == 0) within += dist(i, j), ++nw;
      else across += dist(i, j), ++na;
    }
  EXPECT_LT(within / nw * 2, across / na);
  // "Go!" with the combo still showing "Select:": refused, no attribute made.
  const auto before = g.alist;
  const std::int32_t x1 = g.node(1).x;
  groupbyattribute(g, s, "Select:", true);
  EXPECT_EQ(messages().back(), groupbynoattribute);
  EXPECT_EQ(g.alist, before);
  EXPECT_EQ(g.node(1).x, x1);
}

// Eight linked nodes aged 20 x 3, 40 x 3 and 60 x 2: the most dissimilar
// pairs pull too, so the 20s end farther from the 60s than from the 40s,
// and the 40s sit between.
TEST_F(vstransform, GroupByContinuousAttributeKeepsTheExtremesApart) {
  settings.drawrect = {0, 0, 400, 400};
  adopt(g);
  tlayoutsettings s;
  auto dist = [&](std::int32_t i, std::int32_t j) {
    return std::hypot(g.node(i).x - g.node(j).x, g.node(i).y - g.node(j).y);
  };
  test::buildgraph(g, 8, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}});
  adopt(g);
  const std::int32_t xs[] = {0, 50, 300, 120, 330, 60, 280, 200, 100}, ys[] = {0, 40, 260, 300, 90, 200, 30, 150, 310};
  for (std::int32_t i = 1; i <= 8; ++i) {
    g.node(i).x = xs[i];
    g.node(i).y = ys[i];
  }
  values("age", {"20", "40", "60", "20", "40", "60", "20", "40"});
  groupbyattribute(g, s, "age", true);
  const std::int32_t age = g.GetAttributePosition("age", false);
  auto mean = [&](const char* a, const char* b) {
    double sum = 0;
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= 8; ++i)
      for (std::int32_t j = 1; j <= 8; ++j)
        if (i != j && g.attribute(i, age) == a && g.attribute(j, age) == b) sum += dist(i, j), ++count;
    return sum / count;
  };
  EXPECT_GT(mean("20", "60"), mean("20", "40"));
  EXPECT_GT(mean("20", "60"), mean("40", "60"));
  EXPECT_LT(mean("20", "20"), mean("20", "40"));
}

}  // namespace
}  // namespace vt::drawing
