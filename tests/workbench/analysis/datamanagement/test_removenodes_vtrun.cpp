// End to end: Remove isolates, Remove pendants, Extract main component and
// the ego network through the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using removenodesvtrun = dmvtrun;
using labels = std::vector<std::string>;

std::vector<std::pair<int, int>> both(const std::vector<std::pair<int, int>>& edges) {
  std::vector<std::pair<int, int>> t;
  for (const auto& [i, j] : edges) t.insert(t.end(), {{i, j}, {j, i}});
  return t;
}

TEST_F(removenodesvtrun, IsolatesPendantsAndMainComponent) {
  // Node d has no tie in any level; b is tied only in level 3.
  levels multi = graph(4, {{1, 3}});
  multi.push_back(graph(4, {})[0]);
  multi.push_back(graph(4, {{2, 1}})[0]);
  writedataset("multi", multi, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {"x", "y", "z"});
  writedataset("path", graph(4, both({{1, 2}, {2, 3}, {3, 4}})), {"a", "b", "c", "d"});
  writedataset("star", graph(4, both({{1, 2}, {1, 3}, {1, 4}})), {"s", "l1", "l2", "l3"});
  writedataset("two", graph(6, {{1, 3}, {5, 3}, {2, 4}, {4, 6}}), {"p1", "p2", "p3", "p4", "p5", "p6"});
  writedataset("rect", {{{1, 0, 1}, {0, 1, 0}}});
  writedataset("none", graph(3, {{2, 2}}));
  result r = runanswers(R"(form TRemoveIsolatesDlg
set InputFn = nosuch
press OK
set InputFn = multi
press OK

form TRemoveIsolatesDlg
set InputFn = none
press OK

form TRemovePendantsDlg
set InputFn = path
press &Ok

form TRemovePendantsDlg
set InputFn = star
set OutputFn = starout
press &Ok

form TExtractMainComponentDlg
set InputFn = two
press OK

form TExtractMainComponentDlg
set InputFn = rect
press OK

form TRemoveIsolatesDlg
press Cancel
)",
                        {"Removeisolates1Click", "Removeisolates1Click", "Removependants1Click", "Removependants1Click",
                         "Extractmaincomponent1Click", "Extractmaincomponent1Click", "Removeisolates1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Dataset nosuch does not exist.")) << r.out;

  dsvalues iso = readdataset("multi-NoIsolates");
  ASSERT_EQ(iso.nm, 3);
  EXPECT_EQ(iso.rows, (labels{"a", "b", "c"}));
  EXPECT_EQ(iso.mats, (labels{"x", "y", "z"}));
  EXPECT_EQ(iso.cells[0], (matrixrows{{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(iso.cells[2], (matrixrows{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
  // Nothing but a loop: every node is an isolate and nothing is saved.
  EXPECT_TRUE(has(r.out, "After removing isolates, no nodes remained. No output dataset is created.")) << r.out;
  EXPECT_FALSE(exists("none-NoIsolates"));

  // The path peels away entirely and nothing is saved.
  EXPECT_TRUE(has(r.out, "After removing pendants, no nodes remained. No output dataset is created.")) << r.out;
  EXPECT_FALSE(exists("PendantsRemoved"));
  dsvalues centre = readdataset("starout");
  ASSERT_EQ(centre.nm, 1);
  EXPECT_EQ(centre.rows, (labels{"s"}));
  EXPECT_EQ(centre.cells[0], (matrixrows{{0}}));

  // Two components of three: the one holding node 1.
  dsvalues main = readdataset("two-main");
  ASSERT_EQ(main.nm, 1);
  EXPECT_EQ(main.rows, (labels{"p1", "p3", "p5"}));
  EXPECT_EQ(main.cells[0], (matrixrows{{0, 1, 0}, {0, 0, 0}, {0, 1, 0}}));
  EXPECT_TRUE(has(r.out, "Main component saved as dataset ")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Input data is not a network: not square matrix.")) << r.out;
  EXPECT_FALSE(exists("rect-main"));
}

TEST_F(removenodesvtrun, EgoNetworkFocalListsAndFailures) {
  writedataset("star", graph(5, both({{3, 1}, {3, 2}, {3, 4}, {3, 5}})), {"a", "b", "c", "d", "e"});
  writedataset("pick", {{{3}}});
  writedataset("rect", {{{1, 0, 1}, {0, 1, 0}}});
  result r = runanswers(R"(form Tneighbordlg
set Inputfn = nosuch
press OK
set Inputfn = star
set focalnodes = 3
set IncludeFocal = Yes
press OK

form Tneighbordlg
set Inputfn = star
set focalnodes = "pick COL 1"
set IncludeFocal = No
set Outputfn = leaves
press OK

form Tneighbordlg
set Inputfn = rect
set focalnodes = 1
press OK

form Tneighbordlg
press Cancel
)",
                        {"Egonet1Click", "Egonet1Click", "Egonet1Click", "Egonet1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Dataset nosuch does not exist.")) << r.out;
  dsvalues whole = readdataset("star-Ego");
  ASSERT_EQ(whole.nm, 1);
  EXPECT_EQ(whole.rows, (labels{"c", "a", "b", "d", "e"}));
  EXPECT_EQ(whole.cells[0][0], (std::vector<double>{0, 1, 1, 1, 1}));
  EXPECT_TRUE(has(r.out, "This egonet has 5 nodes. It comprises 100.0% of all nodes in the network.")) << r.out;
  dsvalues leaves = readdataset("leaves");
  EXPECT_EQ(leaves.rows, (labels{"a", "b", "d", "e"}));
  EXPECT_EQ(leaves.cells[0], (matrixrows(4, std::vector<double>(4, 0))));
  EXPECT_TRUE(has(r.out, "This egonet has 4 nodes. It comprises 80.0% of all nodes in the network.")) << r.out;
  EXPECT_TRUE(has(r.out, "Number of rows does not equal number of columns. This is not a network.")) << r.out;
  EXPECT_FALSE(exists("rect-Ego"));
}

// The ties of c to a unknown both ways: a is no neighbour, and the log
// counts the two cells taken as no ties.
TEST_F(removenodesvtrun, EgoNetworkTakesMissingCellsAsNoTiesAndSaysSo) {
  levels star = graph(5, both({{3, 1}, {3, 2}, {3, 4}, {3, 5}}));
  star[0][2][0] = star[0][0][2] = missingvalue;
  writedataset("star", star, {"a", "b", "c", "d", "e"});
  result r = runanswers("form Tneighbordlg\nset Inputfn = star\nset focalnodes = 3\nset IncludeFocal = Yes\npress OK\n",
                        {"Egonet1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues ego = readdataset("star-Ego");
  ASSERT_EQ(ego.nm, 1);
  EXPECT_EQ(ego.rows, (labels{"c", "b", "d", "e"}));
  EXPECT_TRUE(has(logtext(r.out, 1), "NOTE: 2 missing cells are taken as no ties.")) << r.out;
}

}  // namespace
}  // namespace vt::test
