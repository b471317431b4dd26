// End to end: QAP Relational CrossTabs through the test driver on datasets
// written from literal matrices; the tables read back and checked against
// counts made by hand, the statistics against values worked by hand, and the
// refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class relationalxtabvtrun : public analysisvtrun {
 protected:
  // Four directed nodes; C(3, 1) is missing.
  void writeabc() const {
    writedataset("A", {{{0, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 1, 0}}});
    writedataset("B", {{{0, 2, 1, 0}, {1, 0, 2, 0}, {0, 0, 0, 1}, {2, 1, 0, 0}}});
    writedataset("C", {{{0, 1, 1, 0}, {1, 0, 0, 1}, {1e38, 1, 0, 0}, {0, 0, 1, 0}}});
  }
  static std::string answers(const std::string& list, const std::string& nperm, const std::string& seed,
                             bool missing = false, const std::string& suffix = "") {
    std::string a = "form TRelationalXtabDlg\nset Memo1 = \"" + list +
                    "\"\nset \"Number of Permutations:\" = " + nperm + "\nset \"Random Number Seed:\" = " + seed + "\n";
    if (missing) a += "set \"Include Missing Values\" = true\n";
    if (!suffix.empty()) a += "set outputfn = \"" + suffix + "\"\n";
    return a + "press OK\n";
  }
};

TEST_F(relationalxtabvtrun, PairsTablesAndStatistics) {
  writeabc();
  result r = runanswers(answers("A\\nB\\n\\nC", "100", "5") + answers("B\\nC", "100", "5", true, "-M"),
                        {"QAPRelationalCrosstabs1Click", "QAPRelationalCrosstabs1Click"});
  expectclean(r, std::string(VT_QAPGOLDEN) + "/relationalxtab.out");
  const std::string log = logtext(r.out, 1);
  // The pairs (B, A), (C, A), (C, B) in this order.
  const std::size_t ba = log.find("Cross-Tab of B (rows|X-Var) * A (columns|Y-Var)");
  const std::size_t ca = log.find("Cross-Tab of C (rows|X-Var) * A (columns|Y-Var)");
  const std::size_t cb = log.find("Cross-Tab of C (rows|X-Var) * B (columns|Y-Var)");
  ASSERT_NE(ba, std::string::npos) << log;
  EXPECT_LT(ba, ca);
  EXPECT_LT(ca, cb);
  EXPECT_TRUE(has(log, "Note: Correlation statistic always ignores missing values.")) << log;
  for (const char* name : {"B_A-RCT", "C_A-RCT", "C_B-RCT"}) EXPECT_TRUE(exists(name)) << name;

  // C against B over the 11 dyads without C(3, 1): X = 0 meets Y = 0, 1, 2
  // once, twice, twice; X = 1 three times, twice, once.
  const dsvalues cb1 = readdataset("C_B-RCT");
  ASSERT_EQ(cb1.nm, 1);
  EXPECT_EQ(cb1.rows, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(cb1.cols, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(cb1.cells[0], (matrixrows{{1, 2, 2}, {3, 2, 1}}));
  // Jaccard 3 / 10, EntailXY 3 / 6, EntailYX 3 / 7; chi-square with
  // margins 5, 6 / 4, 4, 3 of 11: 1.253; df 2 is not printed.
  const std::size_t stats = log.find("Statistics for C * B (100 permutations)");
  ASSERT_NE(stats, std::string::npos) << log;
  const std::string part = log.substr(stats, 900);
  EXPECT_TRUE(has(part, "Chi-Square      1.253")) << part;
  EXPECT_TRUE(has(part, "Jaccard      0.300")) << part;
  // r of the category values weighted by the counts: cov -0.1322 over
  // sqrt(0.2479 * 0.6281).
  EXPECT_TRUE(has(part, "Correlation     -0.335")) << part;
  EXPECT_TRUE(has(part, "EntailXY      0.500")) << part;
  EXPECT_TRUE(has(part, "EntailYX      0.429")) << part;

  // With missing values included the dyad (3, 1) is counted in the NA row:
  // its case moves the margins (5, 6, 1 / 5, 4, 3 of 12) and so the
  // chi-square to 1.347, not the other statistics.
  const dsvalues cbm = readdataset("C_B-M");
  EXPECT_EQ(cbm.rows, (std::vector<std::string>{"0", "1", "NA"}));
  EXPECT_EQ(cbm.cells[0], (matrixrows{{1, 2, 2}, {3, 2, 1}, {1, 0, 0}}));
  const std::string logm = logtext(r.out, 2);
  EXPECT_TRUE(has(logm, "Chi-Square      1.347")) << logm;
  EXPECT_TRUE(has(logm, "Correlation     -0.335")) << logm;
}

// The same seed repeats the statistics; every refusal leaves nothing saved.
TEST_F(relationalxtabvtrun, SeedsRepeatAndRefusals) {
  writeabc();
  writedataset("R", {{{0, 1, 0}, {1, 0, 4}}});
  writedataset("S", {{{0, 1, 0}, {1, 0, 4}, {2, 3, 0}}});
  result r =
      runanswers(answers("A\\nB", "300", "4711") + answers("A\\nB", "300", "4711") + answers("A\\nR", "10", "1") +
                     answers("A\\nS", "10", "1") + answers("A\\nnosuch", "10", "1"),
                 {"QAPRelationalCrosstabs1Click", "QAPRelationalCrosstabs1Click", "QAPRelationalCrosstabs1Click",
                  "QAPRelationalCrosstabs1Click", "QAPRelationalCrosstabs1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto statspart = [&](int n) {
    const std::string log = logtext(r.out, n);
    const std::size_t at = log.find("Statistics for");
    return at == std::string::npos ? std::string() : log.substr(at, 700);
  };
  EXPECT_FALSE(statspart(1).empty());
  EXPECT_EQ(statspart(1), statspart(2));
  EXPECT_TRUE(has(r.out,
                  "=== message Some of your matrices are not square. The relational crosstab technique "
                  "demands square matrices."))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message Some of your matrices are not the same size as the others."));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch.##h for INPUT."));
  EXPECT_EQ(logtext(r.out, 3), "");
  for (const char* name : {"R_A-RCT", "S_A-RCT", "nosuch_A-RCT"}) EXPECT_FALSE(exists(name)) << name;
}

}  // namespace
}  // namespace vt::test
