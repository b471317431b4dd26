// End to end: Data > Make star graph and Data > Random > Erdos-Renyi random
// graph through the test driver; the edge-set law of G(n, m) in process.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/matrices/utimat.h"
#include "foundation/uglobalrandom.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_randomgraphs.h"

namespace vt::test {
namespace {

using randomgraphsvtrun = dmvtrun;

using rows = std::vector<std::vector<double>>;

double cellsum(const rows& m) {
  double s = 0;
  for (const auto& r : m)
    for (double x : r) s += x;
  return s;
}

TEST_F(randomgraphsvtrun, StarGraphs) {
  const std::string answers =
      "form TStarGraph\nset pNumNodes = 5\nset outputfn = und\npress OK\n"
      "form TStarGraph\nset pNumNodes = 4\nset TypeofGraph = Out-Star\nset outputfn = out\npress OK\n"
      "form TStarGraph\nset TypeofGraph = In-Star\nset outputfn = in\npress OK\n"
      "form TStarGraph\nset pNumNodes = 1\nset outputfn = one\npress OK\n"
      "form TStarGraph\nset pNumNodes = 0\npress OK\n"
      "form TStarGraph\nset pNumNodes = 7\npress Cancel\n";
  result r = runanswers(answers, {"Makestargraph1Click", "Makestargraph1Click", "Makestargraph1Click",
                                  "Makestargraph1Click", "Makestargraph1Click", "Makestargraph1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues und = readdataset("und");
  ASSERT_EQ(und.nm, 1);
  EXPECT_EQ(und.dt, integerdt);
  EXPECT_EQ(und.cells[0], (rows{{0, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}));
  const rows out = readdataset("out").cells.at(0), in = readdataset("in").cells.at(0);
  EXPECT_EQ(out, (rows{{0, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(in[i][j], out[j][i]);
  EXPECT_EQ(readdataset("one").cells.at(0), (rows{{0}}));
  // The node count names the output afresh at every edit: "Star-" + the count.
  EXPECT_TRUE(exists("Star-0"));
  EXPECT_EQ(readdataset("Star-0").rows.size(), 0U);
  EXPECT_FALSE(exists("Star-7"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "STAR GRAPHS")) << log;
  EXPECT_TRUE(has(log, "Type of graph:")) << log;
  EXPECT_TRUE(has(log, "Undirected")) << log;
}

TEST_F(randomgraphsvtrun, ErdosRenyiSizesDensitiesAndRefusals) {
  const std::string answers =
      "form Terdosrenyidlg\nset pNumNodes = 10\nset pDensity = 0.2\nset pNumGraphs = 3\npress OK\n"
      "form Terdosrenyidlg\nset pDirected = true\nset pDensity = 0.5\nset pNumGraphs = 1\nset outputfn = dir\npress "
      "OK\n"
      "form Terdosrenyidlg\nset pUndirected = true\nset pDensity = 0\nset outputfn = empty\npress OK\n"
      "form Terdosrenyidlg\nset pDensity = 1\nset outputfn = full\npress OK\n"
      // Outside 0..1: the message, the form stays open with what was typed.
      "form Terdosrenyidlg\nset pDensity = 1.5\nset outputfn = bad\npress OK\n"
      "form Terdosrenyidlg\nset pDensity = -0.1\npress OK\npress Cancel\n"
      "form Terdosrenyidlg\nset pNumNodes = 251\nset pDensity = 0.01\nset outputfn = big\npress OK\n"
      "form Terdosrenyidlg\nset pNumNodes = 250\nset outputfn = edge\npress OK\n";
  result r = runanswers(answers, std::vector<std::string>(7, "ErdosRenyirandomgraph1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  // The edits named the first output.
  dsvalues und = readdataset("ER-10-0p2-3");
  ASSERT_EQ(und.nm, 3);
  EXPECT_EQ(und.dt, integerdt);
  for (const rows& m : und.cells) {
    EXPECT_EQ(cellsum(m), 18);
    for (std::size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(m[i][i], 0);
      for (std::size_t j = 0; j < 10; ++j) EXPECT_EQ(m[i][j], m[j][i]);
    }
  }
  const rows dir = readdataset("dir").cells.at(0);
  EXPECT_EQ(cellsum(dir), 45);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(dir[i][i], 0);
  EXPECT_EQ(cellsum(readdataset("empty").cells.at(0)), 0);
  EXPECT_EQ(cellsum(readdataset("full").cells.at(0)), 90);
  for (const char* density : {"1.5", "-0.1"})
    EXPECT_TRUE(has(r.out, std::string("=== message Density: not a number from 0 to 1: ") + density + "\n"))
        << density << "\n"
        << r.out;
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(has(logtext(r.out, 1), "ERDOS-RENYI GRAPHS")) << logtext(r.out, 1);
  const std::string big = logtext(r.out, 5), edge = logtext(r.out, 6);
  EXPECT_TRUE(has(big, "Output suppressed for large network. Run DISPLAY to see values.")) << big.substr(0, 300);
  EXPECT_FALSE(has(edge, "Output suppressed")) << edge.substr(0, 300);
  EXPECT_EQ(readdataset("edge").cells.at(0).size(), 250U);
}

// A count that is no count, more nodes or graphs than a dataset holds, or
// sizes past the machine (32767 graphs of 32767^2 cells), are refused
// before anything is made, and the form stays open.
TEST_F(randomgraphsvtrun, BadCountsAndSizesRefused) {
  const std::string answers =
      "form TStarGraph\nset pNumNodes = abc\nset outputfn = bad\npress OK\n"
      "set pNumNodes = -4\nset outputfn = bad\npress OK\n"
      "set pNumNodes = 2000000\nset outputfn = bad\npress OK\npress Cancel\n"
      "form Terdosrenyidlg\nset pNumNodes = 32767\nset pDensity = 1\nset pNumGraphs = 100000\n"
      "set outputfn = bad\npress OK\nset pNumGraphs = 32767\npress OK\npress Cancel\n";
  result r = runanswers(answers, {"Makestargraph1Click", "ErdosRenyirandomgraph1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* count : {"abc", "-4", "2000000"})
    EXPECT_TRUE(
        has(r.out, "=== message Number of nodes: not a whole number from 0 to 32767: " + std::string(count) + "\n"))
        << count << "\n"
        << r.out;
  EXPECT_TRUE(has(r.out, "=== message Number of graphs: not a whole number from 0 to 32767: 100000\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Erdos-Renyi Random Graphs: it needs ")) << r.out;
  EXPECT_FALSE(exists("bad"));
}

// The driver's clock does not move: a run seeded before every graph would
// draw one graph twenty times. Seeded once, the twenty differ, and a second
// run repeats them.
TEST_F(randomgraphsvtrun, ErdosRenyiGraphsOfOneRunDifferAndRepeatUnderAFixedClock) {
  const std::string answers =
      "form Terdosrenyidlg\nset pNumNodes = 30\nset pDensity = 0.1\nset pNumGraphs = 20\nset outputfn = many\n"
      "press OK\n";
  EXPECT_EQ(runanswers(answers, {"ErdosRenyirandomgraph1Click"}).code, 0);
  const dsvalues first = readdataset("many");
  EXPECT_EQ(runanswers(answers, {"ErdosRenyirandomgraph1Click"}).code, 0);
  const dsvalues second = readdataset("many");
  ASSERT_EQ(first.nm, 20);
  const std::set<rows> distinct(first.cells.begin(), first.cells.end());
  EXPECT_EQ(distinct.size(), 20U);
  for (const rows& m : first.cells) EXPECT_EQ(cellsum(m), 2 * 44);  // round(435 * 0.1) edges, both ways
  EXPECT_EQ(first.cells, second.cells);
}

TEST(erdosrenyi, EdgeCountsRoundHalvesToEven) {
  EXPECT_EQ(erdosrenyiedges(10, true, 0.2), 9);
  EXPECT_EQ(erdosrenyiedges(10, false, 0.5), 45);
  EXPECT_EQ(erdosrenyiedges(5, true, 0.25), 2);  // 2.5 -> 2
  EXPECT_EQ(erdosrenyiedges(5, true, 0.35), 4);  // 3.5 -> 4
  EXPECT_EQ(erdosrenyiedges(1, false, 1), 0);
  EXPECT_EQ(erdosrenyioutputname("50", "0.10", "1"), "ER-50-0p10-1");
}

TEST(erdosrenyi, EveryTwoEdgeGraphOnFourNodesEquallyLikely) {
  // 4 undirected nodes, density 1/3: m = 2 of the 6 pairs, 15 edge sets.
  globalseed = 20261217;
  timat g;
  ASSERT_TRUE(g.allocsize(4, 4));
  std::map<std::vector<int>, int> counts;
  const int draws = 15000;
  for (int k = 0; k < draws; ++k) {
    drawERgraph(g, 4, true, 1.0 / 3.0);
    std::vector<int> key;
    for (int i = 2; i <= 4; ++i)
      for (int j = 1; j < i; ++j) key.push_back(g.iget(i, j));
    counts[key]++;
  }
  ASSERT_EQ(counts.size(), 15U);
  double chi2 = 0;
  const double expected = draws / 15.0;
  for (const auto& [key, c] : counts) chi2 += (c - expected) * (c - expected) / expected;
  // The 0.999 quantile of chi-square with 14 degrees of freedom is 36.12.
  EXPECT_LT(chi2, 36.12);
}

}  // namespace
}  // namespace vt::test
