// End to end: Compare aggregate proximity matrices by partition and by
// overlapping groups through the test driver; the aggregates read back and
// the observed statistics checked against values worked by hand, and the
// refusals, after which nothing is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class compareproxvtrun : public analysisvtrun {
 protected:
  // Three symmetric 3 x 3 matrices; their lower triangles (2,1), (3,1),
  // (3,2) are 1 2 3, 2 2 4 and 3 0 5.
  void writeproximities() const {
    writedataset(
        "P", {{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, {{0, 2, 2}, {2, 0, 4}, {2, 4, 0}}, {{0, 3, 0}, {3, 0, 5}, {0, 5, 0}}},
        {}, {}, {"r1", "r2", "r3"});
    writedataset("PART", {{{5}, {7}, {9}}});
  }
  static std::string answers(const std::string& form, const std::string& input, const std::string& groups,
                             const std::string& symmetric, const std::string& perms, const std::string& diagonal = "",
                             const std::string& output = "") {
    std::string a = "form " + form + "\nset Inputfn = \"" + input + "\"\nset Partition = \"" + groups +
                    "\"\nset Permutations = " + perms + "\n";
    if (!output.empty()) a += "set Outputfn = \"" + output + "\"\n";
    if (!symmetric.empty()) a += "set symmetric = " + symmetric + "\n";
    if (!diagonal.empty()) a += "set Diagonal = " + diagonal + "\n";
    return a + "press OK\n";
  }
  static std::string line(const std::string& log, const std::string& start) {
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(compareproxvtrun, PartitionAggregatesAndStatistics) {
  writeproximities();
  result r = runanswers(answers("TCompareagproxdlg", "P", "PART col 1", "Yes", "20") +
                            answers("TCompareagproxdlg", "P", "PART col 1", "Yes", "0", "Yes"),
                        {"Partition2Click", "Partition2Click"});
  expectclean(r, std::string(VT_QAPGOLDEN) + "/compareprox.out");
  const std::string log = logtext(r.out, 1);
  // Three classes: group 2 is r2 and r3 together, mean 2.5 1 4.5 against
  // r1's 1 2 3: r = 2 / sqrt(6.1667 * 2), distance sqrt(5.5).
  EXPECT_EQ(line(log, "    1       5"), "    1       5    r1") << log;
  EXPECT_EQ(line(log, "    3       9"), "    3       9    r3") << log;
  EXPECT_EQ(line(log, "Number of observations"), "Number of observations = 3");
  EXPECT_EQ(line(log, "Observed correlation"), "Observed correlation: 0.569");
  EXPECT_EQ(line(log, "Observed euclidean distance"), "Observed euclidean distance: 2.345");
  EXPECT_EQ(line(log, "N2 = "), "N2 = 2");
  const dsvalues a2 = readdataset("agprox2");
  ASSERT_EQ(a2.nm, 1);
  EXPECT_EQ(a2.cells[0], (matrixrows{{0, 2.5, 1}, {2.5, 0, 4.5}, {1, 4.5, 0}}));
  EXPECT_EQ(readdataset("agprox1").cells[0], (matrixrows{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}));
  const dsvalues reshaped = readdataset("reshaped");
  EXPECT_EQ(reshaped.cells[0], (matrixrows{{0, 1, 0, 2, 3, 0}, {0, 2, 0, 2, 4, 0}, {0, 3, 0, 0, 5, 0}}));
  // The diagonal used: 6 cells; 0 permutations run one.
  const std::string log2 = logtext(r.out, 2);
  EXPECT_EQ(line(log2, "Number of observations"), "Number of observations = 6");
  EXPECT_EQ(line(log2, "Number of random permutations"), "Number of random permutations: 1");
}

TEST_F(compareproxvtrun, OverlapMissingRectangularAndRefusals) {
  writeproximities();
  // r1 in both groups, r2 in group 2, r3 in neither; then all in both.
  writedataset("IND", {{{1, 1}, {0, 1}, {0, 0}}});
  writedataset("ALL", {{{1, 1}, {1, 1}, {1, 1}}});
  writedataset("IND2", {{{1, 1}, {0, 1}}});
  // r3(3, 1) missing: group 2's cell averages r2 alone there.
  writedataset(
      "Q",
      {{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, {{0, 2, 2}, {2, 0, 4}, {2, 4, 0}}, {{0, 3, 1e38}, {3, 0, 5}, {1e38, 5, 0}}});
  writedataset("RECT", {{{1, 2, 3}, {4, 5, 6}}, {{2, 2, 2}, {1, 1, 1}}});
  result r = runanswers(
      answers("TCompareOvagproxdlg", "P", "IND", "Yes", "10") + answers("TCompareOvagproxdlg", "P", "ALL", "", "10") +
          answers("TCompareagproxdlg", "Q", "1 2 2", "Yes", "5", "", "qagg") +
          answers("TCompareagproxdlg", "RECT", "1 2", "Yes", "5", "", "ragg") +
          answers("TCompareagproxdlg", "P", "1 2 2", "", "5", "", "pagg") +
          answers("TCompareagproxdlg", "P", "nosuch col 1", "", "5", "") +
          answers("TCompareagproxdlg", "P", "1 2", "", "5") + answers("TCompareagproxdlg", "P", "1 1 1", "", "5") +
          answers("TCompareOvagproxdlg", "P", "IND2", "", "5"),
      {"OverlappingGroups1Click", "OverlappingGroups1Click", "Partition2Click", "Partition2Click", "Partition2Click",
       "Partition2Click", "Partition2Click", "Partition2Click", "OverlappingGroups1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string o1 = logtext(r.out, 1);
  EXPECT_EQ(line(o1, "n1 "), "n1 1") << o1;
  EXPECT_EQ(line(o1, "n2 "), "n2 2");
  // Group 1 is r1 (1 2 3), group 2 the mean of r1 and r2 (1.5 2 3.5):
  // r = 2 / sqrt(2 * 2.1667). The program starts with the generator's seed
  // at 0, and the rows must still be shuffled: the permuted average differs.
  EXPECT_EQ(line(o1, "Observed correlation"), "Observed correlation: 0.961") << o1;
  EXPECT_NE(line(o1, "Permutation avg corr"), "Permutation avg corr: 0.961") << o1;
  EXPECT_NE(line(o1, "p(corr >= obs)"), "p(corr >= obs): 1.000") << o1;
  const std::string o2 = logtext(r.out, 2);
  EXPECT_EQ(line(o2, "Observed correlation"), "Observed correlation: 1.000") << o2;
  EXPECT_EQ(line(o2, "Observed euclidean distance"), "Observed euclidean distance: 0.000");
  EXPECT_EQ(readdataset("agprox2").cells[0], readdataset("agprox1").cells[0]);
  // The group 2 aggregate of Q: (2 + 3) / 2, 2 alone, (4 + 5) / 2.
  EXPECT_EQ(readdataset("qagg2").cells[0], (matrixrows{{0, 2.5, 2}, {2.5, 0, 4.5}, {2, 4.5, 0}}));
  // Rectangular: every cell, and symmetry forgotten for the next run on P,
  // which then uses the 6 off-diagonal cells.
  EXPECT_EQ(line(logtext(r.out, 4), "Number of observations"), "Number of observations = 6");
  EXPECT_EQ(line(logtext(r.out, 5), "Number of observations"), "Number of observations = 6");
  // The output name is remembered from run to run.
  const dsvalues agg = readdataset("pagg2");
  EXPECT_EQ(agg.cells[0], (matrixrows{{0, 2.5, 1}, {2.5, 0, 4.5}, {1, 4.5, 0}}));
  // The reader's own reason, not a guess at the form.
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch.##h for INPUT.\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Level partition refers to 2 matrices but the data have 3."));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Group 2 has no matrices: there is nothing to aggregate."));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Group indicator matrix to 2 matrices but the data have 3."));
  EXPECT_EQ(logtext(r.out, 6), "");
}

// A partition the reader refuses gives the reader's words, not the hint's
// guess: typed 1.4 and a dataset's 1.4 alike.
TEST_F(compareproxvtrun, ARefusedPartitionSaysWhy) {
  writeproximities();
  writedataset("LP", {{{1}, {1.4}, {2}}});
  result r = runanswers(answers("TCompareagproxdlg", "P", "1 1.4 2", "", "5") +
                            answers("TCompareagproxdlg", "P", "LP col 1", "", "5") +
                            answers("TCompareagproxdlg", "P", "LP", "", "5"),
                        {"Partition2Click", "Partition2Click", "Partition2Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: The list \"1 1.4 2\" holds 1.4, and a class or code is a whole number.\n"))
      << r.out;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Column 1 of LP holds 1.4 in row 2, and a class or code is a whole number."))
      << r.out;
  // A bare name, of which the reader says nothing, gets the hint.
  EXPECT_EQ(occurrences(r.out, "Something wrong with the partition file -- is it in the form of DATASET COLUMN 1 ?"),
            1u)
      << r.out;
  EXPECT_EQ(occurrences(r.out, "=== message "), 3u) << r.out;
}

// Cancel in either dialog ends the command: no log, nothing saved.
TEST_F(compareproxvtrun, CancelSavesNothing) {
  writeproximities();
  result r = runanswers("form TCompareagproxdlg\npress Cancel\nform TCompareOvagproxdlg\npress Cancel\n",
                        {"Partition2Click", "OverlappingGroups1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(logtext(r.out, 1), "") << r.out;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  EXPECT_FALSE(exists("agprox1"));
  EXPECT_FALSE(exists("reshaped"));
}

}  // namespace
}  // namespace vt::test
