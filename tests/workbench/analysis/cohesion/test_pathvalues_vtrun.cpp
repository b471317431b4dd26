// End to end through the test driver: the older geodesic distance by type
// of data and f-groups on small networks worked by hand. Absent cells take
// no part in the cheapest paths, and the missing cells that a definition
// counts as ties are counted and named in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double PVMISS = 1E38;

using pathvaluesvtrun = analysisvtrun;

std::string distanceanswers(const std::string& in, const std::string& type, const std::string& out) {
  return "form TConnectionsDlg\nset \"Input dataset:\" = " + in + "\nset \"Type of data:\" = " + type +
         "\nset \"Output Distances:\" = " + out + "\nset \"Output Frequencies:\" = " + out + "-freq\npress OK\n";
}

TEST_F(pathvaluesvtrun, CheapestPathsLeaveAbsentCellsOut) {
  // The directed path 1 -> 2 -> 3 -> 4, every cost 1; the other cells 0
  // (absent) or missing. Lengths 1, 2, 3 along the path, none against it.
  for (const double absent : {0.0, PVMISS}) {
    levels path = {
        {{0, 1, absent, absent}, {absent, 0, 1, absent}, {absent, absent, 0, 1}, {absent, absent, absent, 0}}};
    writedataset("costpath", path);
    const result r = runanswers(distanceanswers("costpath", "Costs/Distances", "costgeo"), {"Distance1Click"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string log = logtext(r.out, 1);
    EXPECT_TRUE(has(log, "The algorithm finds the # of edges in the lowest cost path between each pair of nodes."))
        << log;
    // Six reachable pairs: lengths 1, 1, 1, 2, 2, 3; inverses 3 + 1 + 1/3 over 12.
    EXPECT_TRUE(has(log, "Average distance (among reachable pairs)    = 1.667\n")) << absent << log;
    EXPECT_TRUE(has(log, "Distance-based cohesion (\"Compactness\")     = 0.361\n")) << log;
    EXPECT_FALSE(has(log, "missing cell")) << log;
    const dsvalues d = readdataset("costgeo");
    ASSERT_EQ(d.nr, 4);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        if (j >= i) {
          EXPECT_EQ(d.at(1, i, j), j - i) << absent << " " << i << "," << j;
        } else {
          EXPECT_GE(d.at(1, i, j), 1E37) << absent << " " << i << "," << j;
        }
      }
    const dsvalues f = readdataset("costgeo-freq");
    ASSERT_EQ(f.nr, 3);
    EXPECT_EQ(f.at(1, 1, 1), 3);
    EXPECT_EQ(f.at(1, 2, 1), 2);
    EXPECT_EQ(f.at(1, 3, 1), 1);
  }
}

TEST_F(pathvaluesvtrun, MissingCellsCountedAsTiesAreNamed) {
  // Adjacency takes a missing cell as a tie: 1 -> 2 -> 3 with 2 -> 1 and
  // 3 -> 1 missing is strongly connected, 3 reaching 2 over 1.
  writedataset("twomiss", {{{0, 1, 0}, {PVMISS, 0, 1}, {PVMISS, 0, 0}}});
  writedataset("onemiss", {{{0, 1, 0}, {0, 0, 1}, {PVMISS, 0, 0}}});
  writedataset("nomiss", {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}});
  // f-groups: the triangle 1-2-3 of 3, 4 tied to 1 by 1, the pair 2-4 missing.
  writedataset("fg", {{{0, 3, 3, 1}, {3, 0, 3, PVMISS}, {3, 3, 0, 0}, {1, PVMISS, 0, 0}}});
  const result r = runanswers(
      distanceanswers("twomiss", "Adjacency", "g2") + distanceanswers("onemiss", "Adjacency", "g1") +
          distanceanswers("nomiss", "Adjacency", "g0") + "form TFGroupsDlg\nset \"Input dataset:\" = fg\npress OK\n",
      {"Distance1Click", "Distance1Click", "Distance1Click", "FGroups1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string two = logtext(r.out, 1);
  EXPECT_TRUE(has(two, "\n2 missing cells counted as ties.\n")) << two;
  EXPECT_TRUE(has(two, "Average distance                            = 1.333\n")) << two;
  const dsvalues g2 = readdataset("g2");
  EXPECT_EQ(g2.at(1, 3, 2), 2);
  EXPECT_EQ(g2.at(1, 2, 1), 1);
  const std::string one = logtext(r.out, 2);
  EXPECT_TRUE(has(one, "\n1 missing cell counted as a tie.\n")) << one;
  // The 3-cycle: every pair reachable, 1 and 2 links.
  EXPECT_TRUE(has(one, "Average distance                            = 1.500\n")) << one;
  EXPECT_FALSE(has(logtext(r.out, 3), "counted as")) << logtext(r.out, 3);
  const std::string fg = logtext(r.out, 4);
  EXPECT_TRUE(has(fg, "Strong ties have value  3.00 (level 1).")) << fg;
  EXPECT_TRUE(has(fg, "\n2 missing cells counted as ties.\n")) << fg;
  // The missing pair stays missing in the levels.
  const dsvalues levels = readdataset("FGroup");
  EXPECT_GE(levels.at(1, 2, 4), 1E37);
  EXPECT_EQ(levels.at(1, 1, 4), 1);
  EXPECT_EQ(levels.at(1, 1, 2), 2);
}

}  // namespace
}  // namespace vt::test
