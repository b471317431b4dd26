// Transform > Rewire end to end: the scores of the log, the output name of
// the objective, the saved network.
#include <gtest/gtest.h>

#include "tests/support/testsupport.h"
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

TEST_F(rewirevtrun, FractionalTiesAreTiesAndKeepTheirValues) {
  // The path 1 - 2 - 3 - 4 whose middle tie is 0.4 or 3.5: connected either
  // way, no closed neighbour pair, distances summing to 20 over 12 pairs.
  for (const double b : {0.4, 3.5}) {
    writedataset("path", {{{0, 1, 0, 0}, {1, 0, b, 0}, {0, b, 0, 1}, {0, 0, 1, 0}}});
    const result r = runanswers("form TRewireDlg\nset inputfn = path\npress OK\n", {"Rewire1Click"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(logtext(r.out, 1),
                    "Initial Scores (prior to optimization)\nClustering coef  = 0.000\nAvg Geo Distance = 1.667\n"))
        << b << r.out;
  }
  // A complete network has nothing to move: every value is saved as it was.
  const levels tri = {{{0, 0.4, 3.5}, {0.4, 0, 1}, {3.5, 1, 0}}};
  writedataset("tri", tri);
  const result r = runanswers("form TRewireDlg\nset inputfn = tri\npress OK\n", {"Rewire1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Final Scores (after optimization)\nClustering coef  = 1.000\n")) << r.out;
  const dsvalues k = readdataset("tri-MaxCC");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_FLOAT_EQ(static_cast<float>(k.at(1, i + 1, j + 1)), static_cast<float>(tri[0][i][j])) << i << j;
}

TEST_F(rewirevtrun, RefusesANonSquareNetwork) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  // An earlier output under the name the run would take stays as it was.
  writedataset("wide-MaxCC", graph(2, {{1, 2}}));
  const std::string header = readfile(path("work/wide-MaxCC.##h")), data = readfile(path("work/wide-MaxCC.##d"));
  const result r = runanswers("form TRewireDlg\nset inputfn = wide\npress OK\npress Cancel\n", {"Rewire1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string box = "=== message ERROR: File wide does not contain a square matrix.\n";
  ASSERT_TRUE(has(r.out, box)) << r.out;
  EXPECT_EQ(r.out.find(box), r.out.rfind(box)) << r.out;
  EXPECT_FALSE(has(r.out, "=== log")) << r.out;
  EXPECT_EQ(readfile(path("work/wide-MaxCC.##h")), header);
  EXPECT_EQ(readfile(path("work/wide-MaxCC.##d")), data);
}

}  // namespace
}  // namespace vt::test
