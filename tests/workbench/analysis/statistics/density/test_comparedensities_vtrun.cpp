// End to end: Network > Compare densities through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

// Runs the paired and the hypothesized-value density comparisons from menu click to printed log.
// Each test joins dialog answers into one script, passes it to runanswers with the menu clicks to
// fire, then searches the output for messages and numbered logs. Scripts and clicks must agree in
// order, and a click may use several form blocks when an entry is refused and the dialog returns.
// The small networks written in SetUp keep the expected figures easy to work out by hand.
class comparedensitiesvtrun : public analysisvtrun {
 protected:
  static std::string paired(const std::string& a, const std::string& b, const std::string& samples) {
    return "form Tcomparedensitiespaireddlg\nset Inputfn = \"" + a + "\"\nset Inputfn2 = \"" + b +
           "\"\nset nsdlg = \"" + samples + "\"\npress OK\n";
  }
  // Sample count and expected density are strings, so a test can type entries that are not
  // numbers, such as "many" or "dense".
  static std::string parameter(const std::string& x, const std::string& samples, const std::string& expected) {
    return "form Tcomparedensitydlg\nset Inputfn = \"" + x + "\"\nset nsdlg = \"" + samples + "\"\nset paramdlg = \"" +
           expected + "\"\npress OK\n";
  }
  // GoogleTest calls this before each test on a new fixture object, so both tests and refusals
  // start with C and K already written.
  void SetUp() override {
    analysisvtrun::SetUp();
    // The symmetric 4-cycle: 8 ties among 12 cells, tie variance 24/99.
    writedataset("C", graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 1}, {1, 4}}));
    // All 12 off-diagonal cells are tied, so the density is 1 and C less K is 8/12 - 1 = -0.3333.
    writedataset(
        "K",
        graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {2, 3}, {3, 2}, {2, 4}, {4, 2}, {3, 4}, {4, 3}}));
  }
};

TEST_F(comparedensitiesvtrun, Paired) {
  // Three form blocks serve two clicks: the first compares C with itself, and the second takes the
  // refused 0 and then the accepted 1.
  result r = runanswers(paired("C", "C", "40") + paired("C", "K", "0") + paired("C", "K", "1"),
                        {"Pairedsamenodes1Click", "Pairedsamenodes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string same = logtext(r.out, 1);
  EXPECT_TRUE(has(same, "BOOTSTRAP PAIRED SAMPLE T-TEST")) << same;
  EXPECT_TRUE(has(same, "Density of C is: 0.6667\n"));
  EXPECT_TRUE(has(same, "Difference in density is: 0.0000\n"));
  EXPECT_TRUE(has(same, "Number of bootstrap samples: 40\n"));
  // sqrt(2 (24/99) / 12).
  EXPECT_TRUE(has(same, "Classical standard error of difference: 0.2010\n"));
  // With C on both sides, each paired resample has the same density twice, so each difference is 0
  // and so is their spread.
  EXPECT_TRUE(has(same, "Bootstrap SE for the difference (paired samples): 0.0000\n"));
  // A zero standard error leaves nothing to divide by, so no t-statistic line is expected. The
  // leading newline ties the match to the start of a line.
  EXPECT_FALSE(has(same, "\nt-statistic:"));
  EXPECT_TRUE(has(same, "Average bootstrap difference: 0.0000\n"));
  // The observed difference is 0 and so is each bootstrap one; ties count as being as large or as
  // small, which makes all three proportions 1.
  EXPECT_TRUE(has(same, "Proportion of absolute differences as large as observed: 1.0000\n"));
  EXPECT_TRUE(has(same, "Proportion of differences as large as observed: 1.0000\n"));
  EXPECT_TRUE(has(same, "Proportion of differences as small as observed: 1.0000\n"));
  // No samples give no proportion: 0 is refused by the box, then one runs.
  EXPECT_TRUE(has(r.out, "=== message Number of samples: not a whole number from 1 to 2147483647: 0\n")) << r.out;
  // The refused entry produces no log, so the run with one sample is log 2.
  const std::string one = logtext(r.out, 2);
  EXPECT_TRUE(has(one, "Difference in density is: -0.3333\n")) << one;
  EXPECT_TRUE(has(one, "Number of bootstrap samples: 1\n"));
  // A log only.
  EXPECT_FALSE(exists("C-density"));
}

TEST_F(comparedensitiesvtrun, AgainstParameter) {
  // 0.66666 used as typed (difference 0.00001 in its own digits); the dialog then shows 0.667,
  // which an unchanged OK uses. Samples that are no integer or none, and an expected density
  // that is no number, are refused by name and the dialog comes back with them; 5000 then runs.
  const std::string again = "form Tcomparedensitydlg\npress OK\n";
  // Six form blocks serve three clicks: one for the first, the bare OK for the second, and four
  // for the third, of which only the last is accepted.
  result r = runanswers(
      parameter("C", "1", "0.66666") + again + parameter("C", "many", "0.667") + parameter("C", "0", "0.667") +
          parameter("C", "5000", "dense") + parameter("C", "5000", "0.667"),
      {"Independentdifferentnodes1Click", "Independentdifferentnodes1Click", "Independentdifferentnodes1Click"});
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "COMPARE DENSITY W/ HYPOTHESIZED VALUE")) << first;
  EXPECT_TRUE(has(first, "Parameter value is: 0.6667\n"));
  // 8 / 12 less 0.66666 as a single (0.66666001081): in its own digits.
  EXPECT_TRUE(has(first, "Difference is: 6.6559E-06\n")) << first;
  // sqrt((24/99) / 12).
  EXPECT_TRUE(has(first, "Classical estimate of SE: 0.1421\n"));
  EXPECT_TRUE(has(first, "Number of bootstrap samples: 1\n"));
  const std::string second = logtext(r.out, 2);
  // The bare OK sets no field, so 0.6670 here shows that the rounded text in the box was read
  // back, not the 0.66666 typed earlier.
  EXPECT_TRUE(has(second, "Parameter value is: 0.6670\n")) << second;
  EXPECT_TRUE(has(second, "Number of bootstrap samples: 1\n"));
  for (const char* count : {"many", "0"})
    EXPECT_TRUE(has(
        r.out, std::string("=== message Number of samples: not a whole number from 1 to 2147483647: ") + count + "\n"))
        << count;
  EXPECT_TRUE(has(r.out, "=== message Expected density: not a number: dense\n")) << r.out;
  // Three refusals came before this run within the same click, yet it is log 3 because none of
  // them wrote a log.
  const std::string third = logtext(r.out, 3);
  EXPECT_TRUE(has(third, "Parameter value is: 0.6670\n")) << third;
  EXPECT_TRUE(has(third, "Number of bootstrap samples: 5000\n"));
}

TEST_F(comparedensitiesvtrun, Refusals) {
  // R is 2 by 3, so it fails both as a partner for the 4 by 4 C and alone as a network; ONE is
  // square but has a single node.
  writedataset("R", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("ONE", {{{0}}});
  const std::string cancel = "form Tcomparedensitiespaireddlg\npress Cancel\n";
  // Here each click has one form block: these refusals concern the data, not an entry in a box,
  // and the last click is simply cancelled.
  result r = runanswers(
      paired("C", "R", "10") + paired("ONE", "ONE", "10") + parameter("R", "10", "0.5") + cancel,
      {"Pairedsamenodes1Click", "Pairedsamenodes1Click", "Independentdifferentnodes1Click", "Pairedsamenodes1Click"});
  // Refused data is reported as a message, and the run still ends with code 0.
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Both matrices must be square and the same size.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ONE has fewer than 2 nodes: it cannot be resampled."));
  EXPECT_TRUE(has(r.out, "=== message R must be a square network."));
  // An empty first log shows that no refused or cancelled comparison printed results.
  EXPECT_TRUE(logtext(r.out, 1).empty());
}

}  // namespace
}  // namespace vt::test
