// Transform > Rewire end to end: the scores of the log, the output name of
// the objective, the saved network.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using rewirevtrun = dmvtrun;

TEST_F(rewirevtrun, ScoresNamesAndTheSavedNetwork) {
  writedataset("c4", graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 1}, {1, 4}}));
  writedataset("k3", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}}));
  result r = runanswers(R"x(form TRewireDlg
set inputfn = nosuch
press OK
set inputfn = c4
set pMaxChanges = 1
press OK

form TRewireDlg
set inputfn = k3
set pObjective = "Max CC and min Dist (Small World)"
press OK

form TRewireDlg
press Cancel
)x",
                        {"Rewire1Click", "Rewire1Click", "Rewire1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Rewire: the input dataset \"nosuch\" does not exist.\n")) << r.out;
  const std::string log = logtext(r.out, 1);
  // The 4-cycle: no closed neighbour pair; distances 1, 1, 2 from each node, 16 / 12.
  EXPECT_TRUE(has(log,
                  "Initial Scores (prior to optimization)\nClustering coef  = 0.000\nAvg Geo Distance = 1.333\n"
                  "Max Changes = 1\n"))
      << log;
  // One move: a chord, clustering (1 + 1 + 1) / 5; distances 4 + 5 + 3 + 4 over 12.
  EXPECT_TRUE(has(log, "Final Scores (after optimization)\nClustering coef  = 0.600\nAvg Geo Distance = 1.333\n"))
      << log;
  const dsvalues m = readdataset("c4-MaxCC");
  ASSERT_EQ(m.nr, 4);
  int ties = 0;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      ties += m.at(1, i, j) > 0 ? 1 : 0;
      EXPECT_EQ(m.at(1, i, j), m.at(1, j, i)) << i << " " << j;
    }
  EXPECT_EQ(ties, 8);
  // Complete: nothing to move; the name follows the objective.
  const dsvalues k = readdataset("k3-MaxCCMinCPL");
  EXPECT_EQ(k.cells, graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}}));
  EXPECT_TRUE(has(logtext(r.out, 2), "Objective:")) << r.out;
}

}  // namespace
}  // namespace vt::test
