// Profile equivalence and CONCOR end to end through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/subgroups/xconcor.h"
#include "workbench/analysis/subgroups/xconcorform.h"

namespace vt::test {
namespace {

class positionsvtrun : public analysisvtrun {
 protected:
  // Complete bipartite: 1-3 tied both ways to 4-6.
  void writek33() const {
    std::vector<std::pair<int, int>> ties;
    for (int i = 1; i <= 3; ++i)
      for (int j = 4; j <= 6; ++j) {
        ties.push_back({i, j});
        ties.push_back({j, i});
      }
    writedataset("k33", graph(6, ties), {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"});
  }
};

std::string profileanswers(const std::string& in, const std::string& measure, const std::string& transpose,
                           const std::string& method = "Ignore", const std::string& convert = "No",
                           const std::string& out = "SE") {
  return "form TProfileDlg\nset \"Input dataset:\" = " + in +
         "\nset \"Measure of profile similarity/distance:\" = " + measure +
         "\nset \"Include transpose in calculations:\" = " + transpose +
         "\nset \"Method of handling diagonal values:\" = " + method +
         "\nset \"For binary data: Convert to geodesic distances:\" = " + convert +
         "\nset \"(Output) Equivalence matrix:\" = " + out + "\npress OK\n";
}

TEST_F(positionsvtrun, ProfileOfTheBipartiteGraph) {
  writek33();
  const result r = runanswers(
      profileanswers("k33", "Correlation", "Yes", "Ignore", "No", "SEcorr") + profileanswers("k33", "eu", "Yes"),
      {"Profile2Click", "ProfileSimilarity1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Pearson Correlation")) << log;
  EXPECT_TRUE(has(log, "Structural Equivalence Matrix")) << log;
  EXPECT_TRUE(has(log, "HIERARCHICAL CLUSTERING OF EQUIVALENCE MATRIX")) << log;
  EXPECT_TRUE(has(log, "Output actor-by-actor equivalence matrix saved as dataset SEcorr")) << log;
  EXPECT_TRUE(has(log, "Output partition-by-actor indicator matrix saved as dataset SEPart")) << log;
  // Ignore, with the transpose: a side's rows and columns agree exactly,
  // the two sides are exact opposites.
  const dsvalues corr = readdataset("SEcorr");
  ASSERT_EQ(corr.nc, 6);
  EXPECT_EQ(corr.rows, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_NEAR(corr.at(1, 1, 2), 1, 1e-6);
  EXPECT_NEAR(corr.at(1, 5, 6), 1, 1e-6);
  EXPECT_NEAR(corr.at(1, 1, 4), -1, 1e-6);
  EXPECT_NEAR(corr.at(1, 3, 3), 1, 1e-6);  // self-comparison
  // Euclidean: 0 within a side; across, a's profile without a and d is
  // (0 0 1 1 | 0 0 1 1) against d's (1 1 0 0 | 1 1 0 0): sqrt 8 = 2.83.
  const dsvalues se = readdataset("SE");
  EXPECT_NEAR(se.at(1, 1, 2), 0, 1e-6);
  EXPECT_NEAR(se.at(1, 4, 6), 0, 1e-6);
  EXPECT_NEAR(se.at(1, 3, 3), 0, 1e-6);
  EXPECT_NEAR(se.at(1, 1, 4), 2.8284271, 1e-5);
  EXPECT_TRUE(exists("SEPart"));
  EXPECT_TRUE(has(logtext(r.out, 2), "Euclidean Distance")) << logtext(r.out, 2);
}

TEST_F(positionsvtrun, ProfileCorrelationAndDiagonalNames) {
  writek33();
  const result r = runanswers(profileanswers("k33", "pe", "Yes", "Retain2 (double count)") +
                                  profileanswers("k33", "Pearson", "No", "Retain1 (single count)") +
                                  profileanswers("k33", "c", "No", "Reciprocal2 (double count)"),
                              {"Profile2Click", "Profile2Click", "Profile2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Retain2 (double count)")) << logtext(r.out, 1);
  const std::string second = logtext(r.out, 2);
  EXPECT_TRUE(has(second, "Retain\n")) << second;
  EXPECT_TRUE(has(logtext(r.out, 3), "Reciprocal\n")) << logtext(r.out, 3);
  // Reciprocal, rows only: d's row (1 1 1 0 0 0) with its tie to a swapped
  // for its diagonal is (0 1 1 1 0 0); against a's (0 0 0 1 1 1) that is
  // r = -0.5 / 1.5. b's row is a's, and its swap changes nothing.
  const dsvalues se = readdataset("SE");
  EXPECT_NEAR(se.at(1, 1, 2), 1, 1e-6);
  EXPECT_NEAR(se.at(1, 1, 4), -1.0 / 3, 1e-6);
  EXPECT_NEAR(se.at(1, 2, 2), 1, 1e-6);
}

TEST_F(positionsvtrun, ProfileMeasuresFromTypedText) {
  // 1 - 2 tied both ways, 3 alone; geodesics: 3 is at distance n = 3.
  writedataset("pair", graph(3, {{1, 2}, {2, 1}}));
  const result r = runanswers(profileanswers("pair", "s", "No", "Retain1 (single count)", "Yes") +
                                  profileanswers("pair", "pm", "No", "Retain1 (single count)"),
                              {"Profile2Click", "Profile2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Sum of Cross-Products")) << logtext(r.out, 1);
  EXPECT_TRUE(has(logtext(r.out, 2), "Percent of Positive Matches")) << logtext(r.out, 2);
  // Rows of the second run: 1 = (0 1 0), 2 = (1 0 0), 3 = (0 0 0): no
  // position where both are positive.
  const dsvalues pm = readdataset("SE");
  EXPECT_NEAR(pm.at(1, 1, 2), 0, 1e-6);
  // The first run saw the geodesic rows (0 1 3), (1 0 3), (3 3 0); its log
  // holds their cross-products 9 (1 with 2), 3 (1 with 3) and 10 (1 itself).
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "10.00")) << log;
  EXPECT_TRUE(has(log, "9.00")) << log;
  EXPECT_TRUE(has(log, "3.00")) << log;
}

TEST_F(positionsvtrun, ProfileRefusals) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  writek33();
  const result r = runanswers(profileanswers("wide", "Correlation", "Yes") + profileanswers("k33", "zzz", "Yes") +
                                  "form TProfileDlg\npress Cancel\n",
                              {"Profile2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "\"zzz\" is not a measure of profile similarity.")) << r.out;
  EXPECT_FALSE(exists("SE"));
  EXPECT_TRUE(logtext(r.out, 1).empty());
}

std::string concoranswers(const std::string& in, const std::string& depth, const std::string& extra = "") {
  return "form TConcorDlg\nset \"Input dataset:\" = " + in + "\nset \"Max depth of splits (not blocks):\" = " + depth +
         "\n" + extra + "press OK\n";
}

TEST_F(positionsvtrun, ConcorSplitsTheBipartiteGraph) {
  writek33();
  const result r = runanswers(concoranswers("k33", "1"), {"CONCOR2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Initial Correlation Matrix")) << log;
  EXPECT_TRUE(has(log, "PARTITION DIAGRAM")) << log;
  EXPECT_TRUE(has(log, "Blocked Matrix")) << log;
  EXPECT_TRUE(has(log, "R-squared = 1.000")) << log;
  EXPECT_TRUE(has(log, "First order actor-by-actor correlation matrix saved as dataset")) << log;
  EXPECT_TRUE(has(log, "Permutation vector saved as dataset")) << log;
  const dsvalues p = readdataset("ConcorCCPart");
  ASSERT_EQ(p.nr, 6);
  ASSERT_EQ(p.nc, 1);
  EXPECT_EQ(p.rows, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.at(1, i, 1), i <= 3 ? 1 : 2) << i;
  const dsvalues perm = readdataset("ConcorCCPerm");
  ASSERT_EQ(perm.nr, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(perm.at(1, i, 1) <= 3, i <= 3) << i;
  const dsvalues corr = readdataset("Concor1stCorr");
  EXPECT_NEAR(corr.at(1, 1, 4), -1, 1e-6);
}

TEST_F(positionsvtrun, ConcorInteractiveAnswers) {
  // Two triangles joined by nothing: depth 2 would split each side of 3.
  writek33();
  const std::string interactive = "set Interactive = checked\nset \"(Output) Partition dataset:\" = ";
  const result r = runanswers(concoranswers("k33", "2", interactive + "neither\n") + "input n\n" +
                                  concoranswers("k33", "2", interactive + "both\n") + "cancel\n" +
                                  concoranswers("k33", "2", interactive + "first\n") + "input 1\n" +
                                  concoranswers("k33", "1", interactive + "one\n"),
                              {"CONCOR2Click", "CONCOR2Click", "CONCOR2Click", "CONCOR2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(r.err.find("left over") == std::string::npos) << r.err;
  // "n": nothing below level 1; Cancel: both groups of 3 split at level 2.
  // Within a side every actor correlates +1 with the first, so each split
  // leaves its group 2 empty: blocks 3 and 5 are used, 4 and 6 are not.
  EXPECT_EQ(readdataset("neither").nc, 1);
  const dsvalues both = readdataset("both");
  ASSERT_EQ(both.nc, 2);
  EXPECT_EQ(both.at(1, 1, 1), 1);
  EXPECT_EQ(both.at(1, 4, 1), 2);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(both.at(1, i, 2), i <= 3 ? 3 : 5) << i;
  EXPECT_EQ(readdataset("one").nc, 1);
  // "1": only G1 goes on; G2's actors keep their level-1 block at level 2.
  const dsvalues first = readdataset("first");
  ASSERT_EQ(first.nc, 2);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(first.at(1, i, 2), i <= 3 ? 3 : 2) << i;
}

TEST(concorprompt, ReadsAsOneSentencePerGroup) {
  EXPECT_EQ(concorsplitprompt("G1", 3, "G2", 4),
            "Group G1 has 3 nodes. Group G2 has 4 nodes. Further split G1 (enter \"1\"), G2 (enter \"2\"), "
            "both groups (enter \"b\") or neither group (\"n\")?");
}

TEST_F(positionsvtrun, ConcorOfALargeNetworkPrintsLess) {
  // Complete bipartite 125 against 126: 251 actors.
  std::vector<std::pair<int, int>> ties;
  for (int i = 1; i <= 125; ++i)
    for (int j = 126; j <= 251; ++j) {
      ties.push_back({i, j});
      ties.push_back({j, i});
    }
  writedataset("big", graph(251, ties));
  const result r = runanswers(concoranswers("big", "1") + "message No\n", {"CONCOR2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Initial correlation matrix saved as dataset Concor1stCorr")) << log;
  EXPECT_FALSE(has(log, "Blocked Matrix")) << log;
  EXPECT_TRUE(has(log, "R-squared = 1.000")) << log;
  EXPECT_TRUE(has(r.out, "=== message Attempt dendrogram?")) << r.out;
  EXPECT_FALSE(has(r.out, "=== start")) << r.out;
  const dsvalues p = readdataset("ConcorCCPart");
  EXPECT_EQ(p.at(1, 125, 1), 1);
  EXPECT_EQ(p.at(1, 126, 1), 2);
}

TEST_F(positionsvtrun, ConcorOfACorrelationMatrix) {
  writedataset("corr", {{{1, 0.5, -0.5}, {0.5, 1, -0.5}, {-0.5, -0.5, 1}}});
  const result r = runanswers(concoranswers("corr", "1", "set \"Input is corr mat:\" = Yes\n"), {"CONCOR2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_FALSE(has(log, "Diagonal:")) << log;
  EXPECT_FALSE(has(log, "Relation")) << log;
  EXPECT_FALSE(has(log, "First order")) << log;
  const dsvalues p = readdataset("ConcorCCPart");
  EXPECT_EQ(p.at(1, 1, 1), 1);
  EXPECT_EQ(p.at(1, 2, 1), 1);
  EXPECT_EQ(p.at(1, 3, 1), 2);
}

// A number that does not read shows the dialog again (closed here); a Yes/No
// word that does not read ends the command.
TEST_F(positionsvtrun, ConcorConversionFailuresEndTheCommand) {
  writek33();
  const result r = runanswers(concoranswers("k33", "x") + "form TConcorDlg\nclose\n" +
                                  concoranswers("k33", "1", "set \"Input is corr mat:\" = maybe\n"),
                              {"CONCOR2Click", "CONCOR2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "Max depth of splits (not blocks): not a whole number from 1 to 32767: x")) << r.out;
  EXPECT_TRUE(logtext(r.out, 1).empty()) << r.out;
  EXPECT_FALSE(exists("ConcorCCPart"));
}

// The depth is a 16-bit box: 65537 is not depth 1 (its low 16 bits) and
// 40000 not "less than 1" (-25536); each is refused naming the box, its
// range and the number, once, and the datasets of an earlier run stay byte
// for byte.
TEST_F(positionsvtrun, ConcorDepthPast16BitsIsRefused) {
  writek33();
  ASSERT_EQ(runanswers(concoranswers("k33", "1"), {"CONCOR2Click"}).code, 0);
  const std::string before = readfile(path("work/ConcorCCPart.##d")) + readfile(path("work/ConcorCCPart.##h"));
  ASSERT_FALSE(before.empty());
  for (const char* depth : {"65537", "40000", "-32769"}) {
    const result r = runanswers(concoranswers("k33", depth) + "form TConcorDlg\nclose\n", {"CONCOR2Click"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string box =
        std::string("=== message Max depth of splits (not blocks): not a whole number from 1 to 32767: ") + depth +
        "\n";
    EXPECT_TRUE(has(r.out, box)) << r.out;
    EXPECT_EQ(r.out.find("=== message"), r.out.rfind("=== message")) << r.out;
    EXPECT_TRUE(logtext(r.out, 1).empty()) << r.out;
    EXPECT_EQ(readfile(path("work/ConcorCCPart.##d")) + readfile(path("work/ConcorCCPart.##h")), before) << depth;
  }
}

TEST_F(positionsvtrun, InteractiveConcorFromTheMenu) {
  writek33();
  const result r = runanswers(
      "form TConcorRun\nset InputFn = k33\npress LoadBtn\nset TreeView1 = Whole Network\npress SplitBtn\n"
      "press BitBtn1\npress CloseBtn\n",
      {"Standard1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues p = readdataset("k33-ccpart");
  ASSERT_EQ(p.nr, 6);
  EXPECT_EQ(p.cols, std::vector<std::string>{"2-blocks"});
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.at(1, i, 1), i <= 3 ? 1 : 2) << i;
  EXPECT_TRUE(exists("k33-cccorr"));
}

}  // namespace
}  // namespace vt::test
