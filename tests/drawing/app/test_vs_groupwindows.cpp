// The subgroup, reach and ego-view windows driven through their controls:
// what each shows and which nodes end up on the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/app/vs_groupwindows.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_reach.h"
#include "drawing/model/vs_subgroups.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/formfixture.h"

namespace vt::drawing {
namespace {

// Every test builds a small graph in g, opens one window on it, and drives the controls by name or
// by caption. Results are read back from three places: the nodes left available in the graph, the
// attribute columns written to it, and the messages caught by the scripted handler. Modal windows
// need their answer queued before they are run, while the others are pressed directly. The hooks
// only count calls, so a test can tell whether a press asked for a redraw or a refresh.
class groupwindows : public vt::test::scriptedformtest {
 protected:
  groupwindows() : scriptedformtest("groupwindows") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    hooks.redraw = [this] { ++redraws; };
    hooks.refresh = [this] { ++refreshes; };
  }
  // Nodes are numbered from 1 and gathered in ascending order, so the result compares directly
  // with a literal list.
  std::vector<std::int32_t> shown() const {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.nodeavail(i)) r.push_back(i);
    return r;
  }
  // Messages pile up until the handler is cleared, so a test that expects exactly one must clear
  // between attempts.
  static std::vector<std::string> said() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
  // Passing false looks the column up without adding it, and "absent" keeps a missing column
  // distinct from an empty value.
  std::string value(const std::string& attr, std::int32_t i) {
    const std::int32_t a = g.GetAttributePosition(attr, false);
    return a < 0 ? "absent" : g.attribute(i, a);
  }
  TGraph g;
  tnetworkfilestate files;
  tgroupwindowhooks hooks;
  int redraws = 0, refreshes = 0;
};

TEST_F(groupwindows, girvanNewmanRunsFromTheDialogAndRefusesText) {
  // Two triangles joined by the single tie 3-4, so the best split is known beforehand.
  test::buildgraph(g, 6, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}});
  TNewmanGirvan d(g);
  std::vector<std::string> memo, refused;
  forms::queue(forms::answerform("TNewmanGirvan", [&](forms::tform& f) {
    f.set("pMaximum", "abc");
    f.press("BitBtn1");
    // Copied between the two presses, since the second one fills the same memo.
    refused = d.Memo1->lines();
    f.set("pMaximum", "10");
    f.press("BitBtn1");
    memo = d.Memo1->lines();
    return f.press("DoneBtn");
  }));
  d.showmodal();
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(said(), std::vector<std::string>{"Maximum: not a whole number from 1 to 2147483647: abc"});
  ASSERT_EQ(memo.size(), 7u);
  // Each triangle holds 3 of the 7 ties and 7 of the 14 tie ends, so Q = 2 * (3/7 - 1/4) = 0.357.
  EXPECT_EQ(memo[3], "Partition w/ 2 clusters: Q = 0.357");
  EXPECT_EQ(memo.back(), gnclosingnote);
  EXPECT_EQ(value("*ngPart_2 (Q=0.357)", 4), "    2");
}

TEST_F(groupwindows, factionsGoAddsALineAndRefusesAZeroCount) {
  // Holds the time still across both runs; it has to be released at the end or later tests would
  // inherit it.
  sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});
  std::vector<std::pair<std::int32_t, std::int32_t>> e;
  // Bases 0 and 4 give two complete groups, nodes 1-4 and 5-8, which the tie 4-5 then joins.
  for (std::int32_t base : {0, 4})
    for (std::int32_t i = 1; i <= 4; ++i)
      for (std::int32_t j = i + 1; j <= 4; ++j) e.emplace_back(base + i, base + j);
  e.emplace_back(4, 5);
  test::buildgraph(g, 8, e);
  TFactionsDlg d(g, hooks);
  d.set("pNGroups", "0");
  d.press("Go!");
  EXPECT_EQ(said().size(), 1u);
  EXPECT_TRUE(d.Memo1->lines().empty());
  d.set("pNGroups", "2");
  d.press("Go!");
  d.press("Go!");
  EXPECT_EQ(d.Memo1->lines(), (std::vector<std::string>{"Fitness =   2.000", "Fitness =   2.000"}));
  // Three presses but two calls: the refused count of 0 reaches neither hook.
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(refreshes, 2);
  sys::clearfixedclock();
}

TEST_F(groupwindows, zintrelOkWritesAndSaysShorteningHasNoComputation) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  TZintrelMetricsDlg d(g);
  forms::queue(forms::answerform("TZintrelMetricsDlg", [](forms::tform& f) { return f.press("OkBtn"); }));
  ASSERT_TRUE(d.run());
  // From node 1 the others lie at distances 1 and 2, so 0.5 + 0.25 = 0.75. A search is used
  // because the stored text may be padded.
  EXPECT_EQ(value("Alpha_Attenuation_0.5", 1).find("0.750") != std::string::npos, true);
  EXPECT_NE(g.GetAttributePosition("Fragmentation", false), -1);
  EXPECT_EQ(said(), std::vector<std::string>{shorteningmessage});
}

TEST_F(groupwindows, prospectsNeedAnAdoptionAttribute) {
  test::buildgraph(g, 2, {{1, 2}});
  TProspectsAndLeversDlg d(g);
  forms::queue(forms::answerform("TProspectsAndLeversDlg", [](forms::tform& f) { return f.press("OkBtn"); }));
  // The run still counts as accepted; the missing attribute shows up only as the message and the
  // unwritten column.
  ASSERT_TRUE(d.run());
  EXPECT_EQ(said(), std::vector<std::string>{noadoptionmessage});
  EXPECT_EQ(g.GetAttributePosition("Leverage", false), -1);
}

TEST_F(groupwindows, egoNetSteppingWrapsAndClearHidesAll) {
  test::buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  TEgonetDlg d(g, files, hooks);
  d.activate();
  EXPECT_EQ(tickedof(*d.CheckListBox1), std::vector<bool>(4, true));
  d.press("U");  // from -1: the last entry
  // The ego is a list index from 0, so 3 means node 4, whose only neighbour on the path is 3.
  EXPECT_EQ(d.ego, 3);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{3, 4}));
  d.press("D");  // past the last: the first
  EXPECT_EQ(d.ego, 0);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 2}));
  d.set("Distance", "2");
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 2, 3}));
  d.press("Clr");
  EXPECT_TRUE(shown().empty());
  d.press("All");
  EXPECT_EQ(shown().size(), 4u);
  // Caught up: a second activation leaves the ticks alone.
  d.press("Clr");
  d.activate();
  EXPECT_EQ(tickedof(*d.CheckListBox1), std::vector<bool>(4, false));
}

TEST_F(groupwindows, viewerDefaultsAndAnd) {
  // 1 <-> 2, 1 -> 3, 4 -> 1, 3 -> 5.
  test::buildgraph(g, 5, {{1, 2}, {2, 1}, {1, 3}, {4, 1}, {3, 5}});
  TEgoNetViewer d(g, hooks);
  d.showviewer();
  EXPECT_EQ(tickedof(*d.CheckListBox1), (std::vector<bool>{true, false, false, false, false}));
  // Ties in either direction count at first: 2 and 3 are reached from node 1, and 4 reaches it.
  // Node 5 is two steps away and stays hidden.
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 2, 3, 4}));
  d.set("CombinationType", "And");
  // Only node 2 is tied to node 1 both ways.
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 2}));
  // The up-down steps the single ego, wrapping: one down from the top is
  // entry 0 again after the last.
  d.Ego->setvalue(d.Ego->value() - 1);
  EXPECT_EQ(tickedof(*d.CheckListBox1), (std::vector<bool>{false, true, false, false, false}));
  // The sizes are node sizes: past 0 to 500 they are refused by name and no
  // node changes.
  d.set("UseSize", "true");
  // Node 2 is the ego after the step above. Its size is read once sizing is on, so the baseline
  // includes whatever that switch did.
  const std::int32_t egosize = g.node(2).size;
  // One past each end of the range.
  for (const char* t : {"501", "-1"}) {
    sys::scriptedhandler().clear();
    d.set("EgoSize", t);
    EXPECT_EQ(said(), std::vector<std::string>{std::string("Ego: not a whole number from 0 to 500: ") + t});
    EXPECT_EQ(g.node(2).size, egosize);
  }
}

TEST_F(groupwindows, pembyCumulativeStepsAndNoRecolour) {
  test::buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  const std::int32_t a = g.GetAttributePosition("grp", true);
  // Four nodes but three distinct values, so the list has three entries and z stands for nodes 3
  // and 4.
  const char* grp[] = {"x", "y", "z", "z"};
  for (std::int32_t i = 1; i <= 4; ++i) g.setattributevalue(i, a, grp[i - 1]);
  for (std::int32_t i = 1; i <= 4; ++i) g.node(i).color = 7;
  TPembysChartDlg d(g, hooks);
  d.activate();
  d.set("ComboBox1", "grp");
  d.set("pColorNodes", "false");
  std::vector<std::vector<bool>> ticks;
  // One press more than there are groups, to see the cumulative ticks start over at x alone.
  for (int k = 0; k < 4; ++k) {
    d.press("+");
    ticks.push_back(tickedof(*d.CheckListBox1));
  }
  EXPECT_EQ(ticks, (std::vector<std::vector<bool>>{
                       {true, false, false}, {true, true, false}, {true, true, true}, {true, false, false}}));
  // Group x alone: node 1 the ego, 2 its alter.
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 2}));
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(g.node(i).color, 7u);
}

}  // namespace
}  // namespace vt::drawing
