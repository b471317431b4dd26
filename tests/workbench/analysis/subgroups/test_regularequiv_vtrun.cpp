// Regular equivalence end to end through the test driver: REGE, CATREGE and
// ExCatRege on small hand-worked graphs, and the refused inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class regularequivvtrun : public groupsvtrun {};

std::string regeanswers(const std::string& in, const std::string& iterations, const std::string& convert = "NO") {
  return "form TContinuousDlg\nset \"Input dataset:\" = " + in +
         "\nset \"Maximum number of iterations:\" = " + iterations +
         "\nset \"Convert data to geodesic distances:\" = " + convert + "\npress OK\n";
}

TEST_F(regularequivvtrun, RegeDirectedPath) {
  // 1 -> 2 -> 3: one iteration gives M(1,2) = M(2,3) = 2/3, M(1,3) = 0.
  writedataset("path", graph(3, {{1, 2}, {2, 3}}), {"a", "b", "c"}, {"a", "b", "c"});
  const result r = runanswers(regeanswers("path", "1"), {"REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues m = readdataset("Rege");
  ASSERT_EQ(m.nm, 1);
  EXPECT_NEAR(m.at(1, 1, 2), 2.0 / 3, 1e-6);
  EXPECT_NEAR(m.at(1, 3, 2), 2.0 / 3, 1e-6);
  EXPECT_EQ(m.at(1, 1, 3), 0);
  EXPECT_EQ(m.at(1, 2, 2), 1);
  EXPECT_EQ(m.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(exists("RegePart"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "REGE similarities (1 iterations)")) << log;
  EXPECT_TRUE(has(log, "67")) << log;
  EXPECT_TRUE(has(log, "Equivalence matrix saved as dataset Rege.")) << log;
}

// A missing cell is no tie strength: 1 -> 2 -> 3 with the cell 1 -> 3
// missing gives the path's similarities, and the log says what was recoded.
TEST_F(regularequivvtrun, RegeTakesAMissingCellAsNoTie) {
  levels cells = graph(3, {{1, 2}, {2, 3}});
  cells[0][0][2] = 1E38;
  writedataset("gap", cells);
  const result r = runanswers(regeanswers("gap", "1"), {"REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues m = readdataset("Rege");
  ASSERT_EQ(m.nm, 1);
  EXPECT_NEAR(m.at(1, 1, 2), 2.0 / 3, 1e-6);
  EXPECT_NEAR(m.at(1, 3, 2), 2.0 / 3, 1e-6);
  EXPECT_EQ(m.at(1, 1, 3), 0);
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Dataset gap has 1 missing value. Can't compute REGE with missing values.\n"
                  "         Missing values recoded to zeros."))
      << log;
}

TEST_F(regularequivvtrun, RegeStartsAndRefusals) {
  // 1 -> 2 tied, 3 and 4 isolates; with 0 iterations M is the start.
  writedataset("pair", graph(4, {{1, 2}}));
  writedataset("negative", {{{0, -1}, {1, 0}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(regeanswers("negative", "3") + "form TContinuousDlg\npress Cancel\n" + regeanswers("wide", "3") +
                     "form TContinuousDlg\npress Cancel\n" + regeanswers("pair", "zero") +
                     "form TContinuousDlg\npress Cancel\n" + regeanswers("pair", "0"),
                 {"REGE2Click", "REGE2Click", "REGE2Click", "REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "This routine assumes the data contain no negative values.")) << r.out;
  EXPECT_TRUE(has(r.out, "does not contain a square matrix.")) << r.out;
  const dsvalues m = readdataset("Rege");
  EXPECT_EQ(m.cells[0], (matrixrows{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}}));
}

TEST_F(regularequivvtrun, RegeConversionJoinsEveryPair) {
  // Two components 1 - 2 and 3 -> 4: as distances every pair is tied, so
  // no node is an isolate; the two edges are alike, so M(1,3) > 0.
  writedataset("split", graph(4, {{1, 2}, {2, 1}, {3, 4}}));
  const result r = runanswers(regeanswers("split", "2", "YES"), {"REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues m = readdataset("Rege");
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_GT(m.at(1, i, j), 0) << i << "," << j;
}

std::string catregeanswers(const std::string& in, const std::string& start = "", const std::string& row = "",
                           const std::string& convert = "NO") {
  std::string a = "form TCategoricalDlg\nset \"Input dataset:\" = " + in +
                  "\nset \"Convert data to geodesic distances:\" = " + convert + "\n";
  if (!start.empty())
    a += "set \"Dataset with starting position (if any):\" = " + start +
         "\nset \"Which row in partition matrix:\" = " + row + "\n";
  return a + "press OK\n";
}

TEST_F(regularequivvtrun, CatregePathLevelsAndSimilarities) {
  // 1 -> 2 -> 3: two bundles (sends, receives); levels 1 1 1 and 1 2 3.
  writedataset("path", graph(3, {{1, 2}, {2, 3}}), {"a", "b", "c"}, {"a", "b", "c"});
  const result r = runanswers(catregeanswers("path"), {"CATREGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Number of unique bundles of relationships: 2")) << log;
  EXPECT_EQ(readdataset("CATREGEPART").cells[0], (matrixrows{{1, 1, 1}, {1, 2, 3}}));
  EXPECT_EQ(readdataset("CATREGEQUIV").cells[0], (matrixrows{{2, 1, 1}, {1, 2, 1}, {1, 1, 2}}));
}

TEST_F(regularequivvtrun, CatregeStartsConversionAndRefusals) {
  // Undirected path 1 - 2 - 3 - 4: as it stands the ends differ from the
  // middle; as distances (Convert YES) all four have one bundle list each
  // and the ends (distances 1, 2, 3) differ from the middle (1, 1, 2).
  writedataset("line", symmetric(4, {{1, 2}, {2, 3}, {3, 4}}));
  writedataset("dirline", graph(4, {{1, 2}, {2, 3}, {3, 4}}));
  writedataset("none", graph(3, {}));
  // Row 2 separates 1 from the rest; row 1 is a stable split of the path.
  writedataset("starts", {{{1, 1, 1}, {1, 2, 2}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(catregeanswers("wide") + "form TCategoricalDlg\npress Cancel\n" +
                                  catregeanswers("line", "", "", "YES") + catregeanswers("dirline", "", "", "YES") +
                                  catregeanswers("none", "starts", "2"),
                              {"CATREGE2Click", "CATREGE2Click", "CATREGE2Click", "CATREGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // Distances 0..3 over a symmetric relation: bundles (1,1), (2,2), (3,3);
  // the ends reach both classes by distance 3, the middle does not.
  EXPECT_TRUE(has(logtext(r.out, 1), "Number of unique bundles of relationships: 3")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "    1   2 1 1 2")) << r.out;
  // The directed path is used as read: sends and receives, three levels.
  EXPECT_TRUE(has(logtext(r.out, 2), "Number of unique bundles of relationships: 2")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "    2   1 3 2 1")) << r.out;
  // No ties: the start row is already stable and the classes never join.
  EXPECT_TRUE(has(logtext(r.out, 3), "Starting partition: starts #2")) << r.out;
  EXPECT_EQ(readdataset("CATREGEPART").cells[0], (matrixrows{{1, 2, 2}}));
  EXPECT_EQ(readdataset("CATREGEQUIV").cells[0], (matrixrows{{1, 0, 0}, {0, 1, 1}, {0, 1, 1}}));
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
}

std::string excatregeanswers(const std::string& in) {
  return "form TExactRegeDlg\nset \"Input dataset:\" = " + in + "\npress OK\n";
}

TEST_F(regularequivvtrun, ExcatregeCountsAndBundleLimit) {
  // 1 -> 3, 2 -> 3, 2 -> 4: 2 sends twice and 3 receives twice, so the
  // exact refinement splits all four at once.
  writedataset("fork", graph(4, {{1, 3}, {2, 3}, {2, 4}}));
  // A star with 11 distinct values: 22 bundles, above the limit of 10.
  levels many = graph(12, {});
  for (int j = 2; j <= 12; ++j) many[0][0][static_cast<std::size_t>(j - 1)] = j;
  writedataset("many", many);
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(excatregeanswers("fork") + excatregeanswers("many") + excatregeanswers("wide"),
                              {"Maxsim1Click", "Maxsim1Click", "Maxsim1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(readdataset("EXCATREGPART").cells[0], (matrixrows{{1, 1, 1, 1}, {1, 2, 3, 4}}));
  EXPECT_TRUE(has(r.out, "ERROR: Sorry too many distinct values for this version.")) << r.out;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
}

// The diagram after the log: drawn for four nodes; for 1,001 the log says
// it is not drawn, and it is not.
TEST_F(regularequivvtrun, ExcatregeDrawsNoDiagramOfMoreThanAThousandNodes) {
  writedataset("fork", graph(4, {{1, 3}, {2, 3}, {2, 4}}));
  writedataset("large", graph(1001, {{1, 3}, {2, 3}, {2, 4}}));
  const std::string sentence = "The graphical diagram is not drawn for more than 1000 nodes.";
  const result small = runanswers(excatregeanswers("fork"), {"Maxsim1Click"});
  ASSERT_EQ(small.code, 0) << small.out << small.err;
  EXPECT_TRUE(has(small.out, "clusterdiagram.bmp")) << small.out;
  EXPECT_FALSE(has(small.out, sentence)) << small.out;
  const result large = runanswers(excatregeanswers("large"), {"Maxsim1Click"});
  ASSERT_EQ(large.code, 0) << large.err;
  EXPECT_TRUE(has(logtext(large.out, 1), sentence));
  EXPECT_FALSE(has(large.out, "clusterdiagram.bmp"));
}

}  // namespace
}  // namespace vt::test
