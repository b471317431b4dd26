// The relation and node selectors without their window: which ties and
// nodes show, the styling that comes with them, and the list commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/model/ushape.h"
#include "drawing/model/vs_selectors.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing::test {
namespace {

class selectortest : public drawtest {
 protected:
  // Relations "a" and "b": 1>2 (a 1, b 0), 2>3 (a 2, b 3), 1>3 (a 0, b 5),
  // and a dead link 3>1 (a 9, b 9).
  void buildties() {
    adopt(g);
    buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}, {3, 1}});
    g.getrelationid("b", true);
    g.rlist[0] = "a";
    const float w[4][2] = {{1, 0}, {2, 3}, {0, 5}, {9, 9}};
    for (std::int32_t k = 1; k <= 4; ++k)
      for (std::int32_t r = 1; r <= 2; ++r) g.link(k).safeputweight(r, w[k - 1][r - 1]);
    g.link(4).alive = false;
  }
  // Attribute 1 of nodes 1..n.
  void buildnodes(const std::vector<std::string>& values) {
    adopt(g);
    buildgraph(g, static_cast<std::int32_t>(values.size()), {});
    g.alist = {"ID", "g"};
    for (std::size_t i = 0; i < values.size(); ++i)
      g.node(static_cast<std::int32_t>(i) + 1).safeputattrib(1, values[i]);
    ns.attribute = 1;
    NS_setcheckboxes(g, ns);
  }
  std::vector<std::int32_t> activelinks() const {
    std::vector<std::int32_t> r;
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.link(k).active && g.link(k).alive) r.push_back(k);
    return r;
  }
  std::vector<std::int32_t> shown() const {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.nodeavail(i)) r.push_back(i);
    return r;
  }
  void tick(const std::vector<bool>& t) { ns.ticked = t; }
  TGraph g;
  ttieselector ts;
  tnodeselector ns;
  tnetworkfilestate files;
};

TEST_F(selectortest, TiesShowByRelationsCombinedWithAndOr) {
  buildties();
  struct row {
    std::vector<bool> ticked;
    bool andmode;
    std::vector<std::int32_t> active;
    std::int32_t currentrel;
  };
  const std::vector<row> rows = {
      {{false, false}, false, {}, 0},        // OR of nothing shows nothing
      {{false, false}, true, {1, 2, 3}, 0},  // AND of nothing shows every alive tie
      {{true, false}, false, {1, 2}, 1},     //
      {{true, true}, false, {1, 2, 3}, 0},   // any relation passing
      {{true, true}, true, {2}, 0},          // every relation passing
  };
  for (const row& r : rows) {
    ts.ticked = r.ticked;
    ts.andmode = r.andmode;
    EXPECT_EQ(ts_apply(g, ts, files), static_cast<std::int32_t>(r.active.size()));
    EXPECT_EQ(activelinks(), r.active) << r.andmode << r.ticked[0] << r.ticked[1];
    EXPECT_EQ(files.tiestatus, std::to_string(r.active.size()) + " ties.");
    EXPECT_EQ(g.currentrel, r.currentrel);
  }
  EXPECT_TRUE(g.link(4).active);  // dead links are left alone
}

TEST_F(selectortest, OrShowsMeanValuesAndScalesWidths) {
  buildties();
  for (std::int32_t k = 1; k <= 4; ++k) g.link(k).size = 7;
  ts.ticked = {true, true};
  ts.width = true;
  ts.andmode = true;
  ts_apply(g, ts, files);
  // AND leaves every value 0: the widths stay.
  EXPECT_EQ(g.link(2).size, 7);
  EXPECT_EQ(g.link(2).weight, 0);
  ts.andmode = false;
  ts.linkweights = linkweightson;
  ts.decimals = "2";
  ts.color = true;
  ts_apply(g, ts, files);
  EXPECT_FLOAT_EQ(g.link(1).weight, 1);    // only a passes
  EXPECT_FLOAT_EQ(g.link(2).weight, 2.5);  // both: the mean
  EXPECT_FLOAT_EQ(g.link(3).weight, 5);
  // Values 1, 2.5, 5 over 0 .. 4: widths 1, round(1.5) + 1, 5.
  EXPECT_EQ(g.link(1).size, 1);
  EXPECT_EQ(g.link(2).size, 3);
  EXPECT_EQ(g.link(3).size, 5);
  EXPECT_TRUE(g.link(2).labelvisible);
  EXPECT_EQ(g.link(2).labeldecimals, 2);
  // The colour of the last passing relation.
  EXPECT_EQ(g.link(1).color, partitioncolor(1));
  EXPECT_EQ(g.link(2).color, partitioncolor(2));
}

// A value missing in one relation passes no cut there, so it neither shows
// the tie nor enters the mean of the relations that pass.
TEST_F(selectortest, AMissingValueIsNoTieAndNoPartOfTheMean) {
  buildties();
  g.link(2).safeputweight(2, 1E38f);
  g.link(3).safeputweight(2, 1E38f);
  ts.ticked = {true, true};
  ts.andmode = false;
  EXPECT_EQ(ts_apply(g, ts, files), 2);
  EXPECT_EQ(activelinks(), std::vector<std::int32_t>({1, 2}));
  EXPECT_FLOAT_EQ(g.link(2).weight, 2);  // a alone: 2, not (2 + 1E38) / 2
  ts.op = 5;                             // <: still no tie where b is missing
  ts.cutoff = "10";
  ts.ticked = {false, true};
  EXPECT_EQ(ts_apply(g, ts, files), 1);
  EXPECT_EQ(activelinks(), std::vector<std::int32_t>({1}));
}

TEST_F(selectortest, ComparisonAndCutoffPickTies) {
  buildties();
  ts.ticked = {true, false};
  ts.op = 2;  // >=
  ts.cutoff = "1";
  EXPECT_EQ(ts_apply(g, ts, files), 2);
  ts.op = 3;  // =
  ts.cutoff = "2";
  EXPECT_EQ(activelinks(), std::vector<std::int32_t>({1, 2}));
  ts_apply(g, ts, files);
  EXPECT_EQ(activelinks(), std::vector<std::int32_t>({2}));
  EXPECT_EQ(g.currentop, 3);
  EXPECT_EQ(g.currentcut, "2");
}

TEST_F(selectortest, StepsAndListCommands) {
  ts.ticked = {false, false, false};
  ts.rdx = 2;
  ts_down(ts);
  EXPECT_EQ(ts.ticked, std::vector<bool>({true, false, false}));
  ts_up(ts);
  EXPECT_EQ(ts.ticked, std::vector<bool>({false, false, true}));
  ts_all(ts);
  EXPECT_EQ(ts.ticked, std::vector<bool>({true, true, true}));
  EXPECT_EQ(ts.rdx, -1);
  struct row {
    const char *cut, *inc;
    std::int32_t sign;
    const char* result;
  };
  for (const row& r : {row{"0.5", "1", 1, "1.500"}, row{"1", "1", 1, "2"}, row{"x", "1", 1, "1"},
                       row{"2", "0.25", -1, "1.750"}, row{"0", "3", -1, "-3"}}) {
    ts.cutoff = r.cut;
    ts.increment = r.inc;
    ts_step(ts, r.sign);
    EXPECT_EQ(ts.cutoff, r.result) << r.cut << " " << r.inc;
  }
}

TEST_F(selectortest, VisibleTiesSavedAsRelation) {
  buildties();
  g.node(3).active = false;                 // hides 2>3 and 1>3
  EXPECT_EQ(ts_saveasrelation(g, "A"), 1);  // names compare ignoring case
  EXPECT_EQ(g.rlist.size(), 2u);
  EXPECT_EQ(g.link(1).getweight(1), 1);
  EXPECT_EQ(g.link(2).getweight(1), 0);
  EXPECT_EQ(ts_saveasrelation(g, "c"), 3);
  EXPECT_EQ(g.nr, 3);
  EXPECT_EQ(g.link(3).getweight(3), 0);
  EXPECT_EQ(g.link(1).getweight(3), 1);
  EXPECT_TRUE(ts_refresh(g, ts));
  EXPECT_EQ(ts.ticked.size(), 3u);
}

TEST_F(selectortest, ValueListFoldsLetterCaseAndSorts) {
  buildnodes({"b", "a", "A", "c"});
  g.node(4).active = false;
  NS_setcheckboxes(g, ns);
  EXPECT_EQ(ns.values, std::vector<std::string>({"a", "b", "c"}));
  EXPECT_EQ(ns.ticked, std::vector<bool>({true, true, false}));
}

TEST_F(selectortest, NodesShowByModes) {
  buildnodes({"a", "b", "c", "A", "b"});
  ns.mode = nsnew;
  tick({false, false, false});
  NS_Apply(g, ns, files);
  // Node 4 spells its value otherwise: its visibility stays.
  EXPECT_EQ(shown(), std::vector<std::int32_t>({4}));
  EXPECT_EQ(files.nodestatus, "1 nodes.");
  tick({false, true, false});
  NS_Apply(g, ns, files);
  EXPECT_EQ(shown(), std::vector<std::int32_t>({2, 4, 5}));
  ns.mode = nsand;
  tick({false, true, true});
  NS_Apply(g, ns, files);
  EXPECT_EQ(shown(), std::vector<std::int32_t>({2, 4, 5}));  // nothing new
  ns.mode = nsor;
  NS_Apply(g, ns, files);
  EXPECT_EQ(shown(), std::vector<std::int32_t>({2, 3, 4, 5}));
  ns.mode = nsand;
  tick({false, false, true});
  NS_Apply(g, ns, files);
  EXPECT_EQ(shown(), std::vector<std::int32_t>({3, 4}));
}

TEST_F(selectortest, ShownNodesAreStyledByValue) {
  buildnodes({"1", "3", "3"});
  ns.size = ns.color = ns.shape = ns.label = true;
  NS_all(ns);
  NS_Apply(g, ns, files);
  EXPECT_EQ(g.node(1).size, 4);
  EXPECT_EQ(g.node(2).size, 34);
  EXPECT_EQ(g.node(1).color, partitioncolor(1));
  EXPECT_EQ(g.node(3).color, partitioncolor(2));
  EXPECT_EQ(g.node(3).shape, shapeforvalue(2));
  EXPECT_EQ(g.node(2).labeltext, "3");
  ns.zerobase = true;
  NS_Apply(g, ns, files);
  EXPECT_EQ(g.node(1).size, 14);
  EXPECT_EQ(g.node(2).size, 34);
  g.settings.defaultnodesize = 9;
  ns.zerobase = false;
  tick({false, true});  // only the equal values shown
  NS_Apply(g, ns, files);
  EXPECT_EQ(g.node(2).size, 9);
  EXPECT_EQ(g.node(3).size, 9);
  EXPECT_EQ(g.node(1).size, 14);  // hidden: kept
}

TEST_F(selectortest, ComparisonTicksValuesAndStepsWrap) {
  buildnodes({"1", "2", "3", "x"});
  struct row {
    std::int32_t op;
    const char* cut;
    std::vector<bool> ticked;
  };
  for (const row& r : {row{1, "2", {false, false, true, false}}, row{3, "2.0002", {false, true, false, false}},
                       row{5, "2", {true, false, false, false}}, row{4, "2", {true, true, false, false}}}) {
    ns.op = r.op;
    ns.cutoff = r.cut;
    EXPECT_TRUE(NS_dichotomize(ns));
    EXPECT_EQ(ns.ticked, r.ticked) << r.op << " " << r.cut;
  }
  ns.cutoff = "abc";
  EXPECT_FALSE(NS_dichotomize(ns));
  EXPECT_EQ(ns.ticked, std::vector<bool>({true, true, false, false}));
  std::vector<std::int32_t> steps;
  for (int k = 0; k < 5; ++k) {
    NS_step(ns);
    steps.push_back(ns.stepindex);
    EXPECT_EQ(std::count(ns.ticked.begin(), ns.ticked.end(), true), 1);
  }
  EXPECT_EQ(steps, std::vector<std::int32_t>({0, 1, 2, 3, 0}));
  NS_cumstep(ns);
  EXPECT_EQ(ns.ticked, std::vector<bool>({true, true, false, false}));
}

TEST_F(selectortest, HiddenNodesDeleted) {
  buildnodes({"a", "b"});
  g.node(1).active = false;
  NS_deletehidden(g);
  EXPECT_FALSE(g.node(1).alive);
  EXPECT_TRUE(g.node(2).alive);
}

}  // namespace
}  // namespace vt::drawing::test
