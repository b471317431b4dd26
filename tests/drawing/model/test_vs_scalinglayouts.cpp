// The one-shot scaling layouts, the scaling of tie values and the placement
// by node attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/vs_scalinglayouts.h"
#include "kernels/graphs/utadjlist.h"
#include "platform/system/progress.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

class vsscalinglayouts : public vt::drawing::test::drawtest {
 protected:
  void SetUp() override {
    drawtest::SetUp();
    settings.drawrect = {0, 0, 440, 340};
  }
  void make(TGraph& g, std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& e) {
    buildgraph(g, n, e);
    adopt(g);
  }
};

// A path of eight nodes (largest distance 7) and a separate pair.
TEST_F(vsscalinglayouts, gowergivesunreachablepairsthelargestdistance) {
  TGraph g;
  make(g, 10, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9, 10}});
  tadjlist adj;
  ASSERT_TRUE(g.buildactivenonisolateadjlist(adj, true));
  for (auto [setting, after] : {std::pair{5, 7}, std::pair{10, 10}}) {
    tlayoutsettings s;
    s.componentdistance = setting;
    timat d;
    ASSERT_TRUE(gowerdistances(adj, s, d));
    EXPECT_EQ(s.componentdistance, after);
    EXPECT_EQ(d.iget(1, 9), 7);
    EXPECT_EQ(d.iget(10, 8), 7);
    EXPECT_EQ(d.iget(1, 8), 7);
    EXPECT_EQ(d.iget(2, 5), 3);
  }
  tlayoutsettings s;
  s.componentdistance = 5;
  ASSERT_TRUE(gowerlayout(g, s));
  EXPECT_EQ(s.componentdistance, 7);
  // The ends of the path lie farthest apart.
  auto dist = [&](std::int32_t a, std::int32_t b) {
    return std::hypot(g.node(a).x - g.node(b).x, g.node(a).y - g.node(b).y);
  };
  EXPECT_GT(dist(1, 8), dist(1, 4));
}

TEST_F(vsscalinglayouts, gowerwithoutlinksmovesonlytheisolatesaside) {
  TGraph g;
  make(g, 3, {});
  tlayoutsettings s;
  ASSERT_TRUE(gowerlayout(g, s));
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(g.node(i).x, settings.leftmargin) << i;
  EXPECT_LT(g.node(1).y, g.node(2).y);
  EXPECT_EQ(s.componentdistance, 10);
}

// A line reproduces the distances of a path exactly.
TEST_F(vsscalinglayouts, nonmetricmdsofapathreachesastressnearzero) {
  TGraph g;
  make(g, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  double fstress = 1;
  ASSERT_TRUE(nonmetricmdslayout(g, false, &fstress));
  EXPECT_LT(fstress, 0.001);
}

// A path of four and two isolates. I + A of the path has eigenvalues 1 +-
// 1.618 and 1 +- 0.618, the isolates 1: the first two vectors lie on the
// path, and the isolates take no part in the fit to the canvas; the last
// stretch moves them aside to the left margin.
TEST_F(vsscalinglayouts, principalcomponentsleavetheisolatesout) {
  TGraph g, alone;
  make(g, 6, {{1, 2}, {2, 3}, {3, 4}});
  ASSERT_TRUE(principalcomponentslayout(g));
  make(alone, 4, {{1, 2}, {2, 3}, {3, 4}});
  ASSERT_TRUE(principalcomponentslayout(alone));
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(g.node(i).x, alone.node(i).x) << i;
    EXPECT_EQ(g.node(i).y, alone.node(i).y) << i;
  }
  EXPECT_EQ(g.node(5).x, settings.leftmargin);
  EXPECT_EQ(g.node(6).x, settings.leftmargin);
  EXPECT_LT(g.node(5).y, g.node(6).y);
  // The first vector is symmetric about the middle of the path, the second
  // antisymmetric (0.37, 0.60, 0.60, 0.37) and (0.60, 0.37, -0.37, -0.60).
  EXPECT_EQ(alone.node(1).x, alone.node(4).x);
  EXPECT_EQ(alone.node(2).x, alone.node(3).x);
  EXPECT_NE(alone.node(1).x, alone.node(2).x);
  EXPECT_NEAR(alone.node(1).y + alone.node(4).y, alone.node(2).y + alone.node(3).y, 1);
}

// ---- scaling of tie values ----------------------------------------------------

// Weights both ways, so the mean symmetrisation keeps them.
void tie(TGraph& g, std::int32_t a, std::int32_t b, float w) {
  g.addlink(a, b, 1, w);
  g.addlink(b, a, 1, w);
}

TEST_F(vsscalinglayouts, tievaluesturnintodistances) {
  TGraph g;
  make(g, 3, {});
  tie(g, 1, 2, 10);
  tie(g, 2, 3, 4);
  tordinationsettings o;
  o.nearesteuclidean = false;
  tsmat t;
  ASSERT_TRUE(ordinationtargets(g, o, t));
  ASSERT_EQ(t.nr, 3);
  // min 0 (the diagonal and 1-3), max 10: similarities 1 - x / 10.
  EXPECT_FLOAT_EQ(t.fget(1, 2), 0);
  EXPECT_FLOAT_EQ(t.fget(2, 3), 0.6f);
  EXPECT_FLOAT_EQ(t.fget(1, 3), 1);
  EXPECT_FLOAT_EQ(t.fget(2, 2), 1);
  o.dissimilarities = true;
  ASSERT_TRUE(ordinationtargets(g, o, t));
  EXPECT_FLOAT_EQ(t.fget(1, 2), 1);
  EXPECT_FLOAT_EQ(t.fget(2, 3), 0.4f);
  EXPECT_FLOAT_EQ(t.fget(1, 3), 0);
}

TEST_F(vsscalinglayouts, narrowrangesandmissingvalues) {
  // Weights in any unit give the targets of the same ratios (min 0, max
  // 10: similarities 1 - x / 10); a relation of no spread keeps a range of
  // 1, every cell 1.
  tordinationsettings o;
  o.nearesteuclidean = false;
  tsmat t;
  for (const float unit : {1e-8f, 5e-6f, 1e8f}) {
    SCOPED_TRACE(unit);
    TGraph narrow;
    make(narrow, 3, {});
    tie(narrow, 1, 2, 10 * unit);
    tie(narrow, 2, 3, 4 * unit);
    ASSERT_TRUE(ordinationtargets(narrow, o, t));
    EXPECT_NEAR(t.fget(1, 2), 0, 1e-6);
    EXPECT_NEAR(t.fget(2, 3), 0.6, 1e-6);
    EXPECT_FLOAT_EQ(t.fget(1, 3), 1);
  }
  TGraph none;
  make(none, 3, {});
  tie(none, 1, 2, 0);
  ASSERT_TRUE(ordinationtargets(none, o, t));
  EXPECT_FLOAT_EQ(t.fget(1, 2), 1);
  EXPECT_FLOAT_EQ(t.fget(1, 3), 1);

  // A missing weight off the diagonal takes the middle value; min 0, max 8.
  TGraph g;
  make(g, 3, {});
  tie(g, 1, 2, 8);
  tie(g, 2, 3, 1e38f);
  ASSERT_TRUE(ordinationtargets(g, o, t));
  EXPECT_FLOAT_EQ(t.fget(2, 3), 0.5f);
  EXPECT_FLOAT_EQ(t.fget(1, 2), 0);
  o.nearesteuclidean = true;
  ASSERT_TRUE(ordinationtargets(g, o, t));
  // The constant makes the triangle metric: d(1,3) = 1 > d(1,2) + d(2,3)
  // = 0.5 by 0.5, added to every cell (a diagonal value 0 is a similarity
  // of the lowest value, distance 1).
  EXPECT_FLOAT_EQ(t.fget(1, 3), 1.5f);
  EXPECT_FLOAT_EQ(t.fget(1, 2), 0.5f);
  EXPECT_FLOAT_EQ(t.fget(1, 1), 1.5f);
}

TEST_F(vsscalinglayouts, ordinationplacesthenodesofitsrows) {
  TGraph g;
  make(g, 5, {});
  tie(g, 2, 3, 9);
  tie(g, 3, 4, 9);
  tie(g, 4, 5, 1);
  tie(g, 2, 5, 1);
  g.node(1).active = false;
  g.node(1).x = 7;
  g.node(1).y = 9;
  std::vector<std::string> memo;
  tlayoutsettings s;
  ASSERT_TRUE(ordinationlayout(g, s, tordinationsettings{}, [&](const std::string& l) { memo.push_back(l); }));
  EXPECT_EQ(g.node(1).x, 7);
  EXPECT_EQ(g.node(1).y, 9);
  ASSERT_GE(memo.size(), 2u);
  EXPECT_EQ(memo[0], "Iteration:  Stress");
  EXPECT_EQ(memo[1].rfind("1:  ", 0), 0u);
  // Strong ties close, weak ones far.
  auto dist = [&](std::int32_t a, std::int32_t b) {
    return std::hypot(g.node(a).x - g.node(b).x, g.node(a).y - g.node(b).y);
  };
  EXPECT_LT(dist(2, 3), dist(4, 5));
}

TEST_F(vsscalinglayouts, ordinationstopsafterthepassandrefusesothermethods) {
  TGraph g;
  make(g, 4, {});
  tie(g, 1, 2, 3);
  tie(g, 2, 3, 1);
  tie(g, 3, 4, 2);
  std::vector<std::string> memo;
  tlayoutsettings s;
  tordinationsettings plain;
  plain.nearesteuclidean = false;  // its search asks the monitor too
  {
    sys::testprogress stop(2);
    ASSERT_TRUE(ordinationlayout(g, s, plain, [&](const std::string& l) { memo.push_back(l); }));
  }
  ASSERT_EQ(memo.size(), 2u);  // the heading and the first pass; the second is drawn, not listed
  EXPECT_EQ(memo[0], "Iteration:  Stress");
  for (std::int32_t m : {ordgower, ordnonmetric, ordprincipal}) {
    sys::scriptedhandler().clear();
    tordinationsettings o;
    o.method = m;
    const std::int32_t x = g.node(1).x;
    EXPECT_FALSE(ordinationlayout(g, s, o, nullptr));
    EXPECT_EQ(messages(), std::vector<std::string>{"Not yet implemented."});
    EXPECT_EQ(g.node(1).x, x);
  }
}

// ---- attributes as coordinates ------------------------------------------------

TEST_F(vsscalinglayouts, attributesbecomecoordinates) {
  TGraph g;
  make(g, 3, {{1, 2}, {2, 3}});
  const std::int32_t a = g.addtextattribute("size", {"1", "2", "NA"}, nullptr);
  attributelayout(g, a, a);
  EXPECT_FALSE(g.nodeavail(3));
  EXPECT_GT(g.node(2).x, g.node(1).x);
  EXPECT_LT(g.node(2).y, g.node(1).y);  // higher up

  // Only x chosen: the vertical order stays.
  TGraph h;
  make(h, 3, {{1, 2}, {2, 3}});
  h.node(1).y = 100;
  h.node(2).y = 30;
  h.node(3).y = 60;
  const std::int32_t b = h.addtextattribute("rank", {"3", "1", "2"}, nullptr);
  attributelayout(h, b, -1);
  EXPECT_LT(h.node(2).x, h.node(3).x);
  EXPECT_LT(h.node(3).x, h.node(1).x);
  EXPECT_LT(h.node(2).y, h.node(3).y);
  EXPECT_LT(h.node(3).y, h.node(1).y);
}

}  // namespace
