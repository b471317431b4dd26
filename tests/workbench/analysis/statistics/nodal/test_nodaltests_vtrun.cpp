// End to end: the node-level ANOVA and t-test through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class nodaltestsvtrun : public analysisvtrun {
 protected:
  // Y = 1..6 in column 1, X = 1 1 1 2 2 2 in column 2, three groups in
  // column 3, and in column 4 a Y whose third group of column 3 is missing.
  void writeattributes() const {
    const double na = 1e38;
    writedataset("ATTR", {{{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 1, 2, 3}, {4, 2, 2, 4}, {5, 2, 3, na}, {6, 2, 3, na}}}, {},
                 {"y", "x", "three", "gap"});
  }
  static std::string answers(const std::string& form, const std::string& y, const std::string& x,
                             const std::string& perms, const std::string& seed) {
    return "form " + form + "\nset InputY = \"" + y + "\"\nset InputX = \"" + x + "\"\nset NoPerms = \"" + perms +
           "\"\nset RSeed = \"" + seed + "\"\npress OK\n";
  }
};

TEST_F(nodaltestsvtrun, AnovaAndTTest) {
  writeattributes();
  result r = runanswers(answers("TAnovaDialog", "ATTR COL 1", "ATTR COL 2", "10", "0") +
                            answers("TTTestDialog", "ATTR COL 1", "5 5 5 2 2 2", "10", "0"),
                        {"Anova1Click", "TTest1Click"});
  expectclean(r, std::string(VT_NODALGOLDEN) + "/anovattest.out");
}

// Each refusal shows its box and the dialog again, which is then cancelled;
// a number that does not read brings the dialog back with what was typed.
TEST_F(nodaltestsvtrun, RefusalsShowTheDialogAgain) {
  writeattributes();
  const std::string cancelanova = "form TAnovaDialog\npress Cancel\n";
  const std::string cancelttest = "form TTTestDialog\npress Cancel\n";
  result r = runanswers(
      answers("TAnovaDialog", "ATTR COL 1", "1 1 2 2 3", "10", "1") + cancelanova +
          answers("TTTestDialog", "ATTR COL 1", "ATTR COL 3", "10", "1") + cancelttest +
          answers("TAnovaDialog", "ATTR COL 2", "ATTR COL 2", "10", "1") + cancelanova +
          answers("TAnovaDialog", "ATTR COL 1", "ATTR COL 2", "many", "1") +
          "form TAnovaDialog\nset NoPerms = 10\nset RSeed = x\npress OK\n" + cancelanova +
          answers("TAnovaDialog", "nosuch COL 1", "ATTR COL 2", "10", "1") + cancelanova +
          answers("TAnovaDialog", "ATTR COL 1", "nosuch COL 1", "10", "1") + cancelanova + cancelttest,
      {"Anova1Click", "TTest1Click", "Anova1Click", "Anova1Click", "Anova1Click", "Anova1Click", "TTest1Click"});
  expectclean(r, std::string(VT_NODALGOLDEN) + "/refusals.out");
}

// Group 3 of column 3 has only missing values of "gap": it is left out with
// a line in the log, and the ANOVA runs on the two groups left (by hand:
// S = 3, 7; T = 10, M = 4, SSQ = 30, Q = 29; SSB = 4, SSE = 1, F = 8).
TEST_F(nodaltestsvtrun, EmptyGroupLeftOut) {
  writeattributes();
  result r = runanswers(answers("TAnovaDialog", "ATTR COL 4", "ATTR COL 3", "1", "5"), {"Anova1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Group 3 has no valid value of the dependent variable and is left out.")) << log;
  EXPECT_TRUE(has(log,
                  "      Treatment              1           4.00         8.0000         0.5000\n"
                  "          Error              2           1.00\n"
                  "          Total              3           5.00\n"))
      << log;
  EXPECT_TRUE(has(log, "R-Square/Eta-Square: 0.800")) << log;

  // The t-test's group table counts each group's missing values of Y.
  r = runanswers(answers("TTTestDialog", "ATTR COL 4", "ATTR COL 2", "1", "5"), {"TTest1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string t = logtext(r.out, 1);
  EXPECT_TRUE(has(t, "N of Obs   3.000  1.000\n")) << t;
  EXPECT_TRUE(has(t, "N Missing   0.000  2.000\n")) << t;
  EXPECT_TRUE(has(t, "         -2.000")) << t;  // 2 - 4
}

// The R-square line at every unit of Y: y = 1 2 3 4 (times the unit) in
// groups 1 1 2 2 gives SSB = 4, SST = 5 in units squared, so 0.800 (a fixed
// cut on SST hid the line at 1e-8).
TEST_F(nodaltestsvtrun, RSquareAtEveryUnit) {
  writedataset("UNITS", {{{1e-8, 1, 1e8}, {2e-8, 2, 2e8}, {3e-8, 3, 3e8}, {4e-8, 4, 4e8}}}, {},
               {"small", "one", "large"});
  writedataset("GROUPS", {{{1}, {1}, {2}, {2}}});
  std::string all;
  std::vector<std::string> handlers;
  for (const char* col : {"1", "2", "3"}) {
    all += answers("TAnovaDialog", std::string("UNITS COL ") + col, "GROUPS COL 1", "1", "5");
    handlers.push_back("Anova1Click");
  }
  result r = runanswers(all, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  for (int k = 1; k <= 3; ++k) {
    const std::string log = logtext(r.out, k);
    EXPECT_TRUE(has(log, "R-Square/Eta-Square: 0.800")) << k << log;
  }
}

// The same seed draws the same permutations, so the same p-values. A seed
// left alone is drawn from the clock at every opening (fixed here, so the
// draw repeats) and the log names it.
TEST_F(nodaltestsvtrun, SeedsRepeat) {
  writeattributes();
  const std::string run = answers("TTTestDialog", "ATTR COL 1", "1 2 1 2 1 2", "300", "4711");
  const std::string own = "form TTTestDialog\nset InputY = \"ATTR COL 1\"\nset InputX = \"1 2 1 2 1 2\"\npress OK\n";
  result r = runanswers(run + run + own + own, {"TTest1Click", "TTest1Click", "TTest1Click", "TTest1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto line = [&](int n, const std::string& start) {
    const std::string log = logtext(r.out, n);
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  // D = mean(1, 3, 5) - mean(2, 4, 6) = -1.
  const std::string p1 = line(1, "         -1.000");
  EXPECT_NE(p1, "");
  EXPECT_EQ(p1, line(2, "         -1.000"));
  EXPECT_TRUE(has(line(1, "Random seed:"), "4711"));
  EXPECT_NE(line(3, "Random seed:"), "");
  EXPECT_FALSE(has(line(3, "Random seed:"), "4711"));
  EXPECT_EQ(line(3, "Random seed:"), line(4, "Random seed:"));
  EXPECT_EQ(line(3, "         -1.000"), line(4, "         -1.000"));
}

// A seed past 16 bits is a seed of its own (65537 is not its low 16 bits,
// seed 1), and 40,000 permutations run 40,000, in the t-test's and the
// ANOVA's boxes alike; a seed past 32 bits is refused naming the box, its
// range and the text, and the dialog comes again.
TEST_F(nodaltestsvtrun, SeedsAndCountsPast16Bits) {
  writeattributes();
  result r = runanswers(answers("TTTestDialog", "ATTR COL 1", "1 2 1 2 1 2", "300", "65537") +
                            answers("TTTestDialog", "ATTR COL 1", "1 2 1 2 1 2", "300", "1") +
                            answers("TAnovaDialog", "ATTR COL 1", "ATTR COL 2", "40000", "65537") +
                            answers("TAnovaDialog", "ATTR COL 1", "ATTR COL 2", "10", "4294967296") +
                            "form TAnovaDialog\npress Cancel\n",
                        {"TTest1Click", "TTest1Click", "Anova1Click", "Anova1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto line = [&](int n, const std::string& start) {
    const std::string log = logtext(r.out, n);
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  EXPECT_TRUE(has(line(1, "Random seed:"), " 65537")) << logtext(r.out, 1);
  EXPECT_NE(line(1, "         -1.000"), "");
  EXPECT_NE(line(1, "         -1.000"), line(2, "         -1.000"));
  EXPECT_TRUE(has(line(3, "Random seed:"), " 65537")) << logtext(r.out, 3);
  EXPECT_TRUE(has(logtext(r.out, 3), "40000")) << logtext(r.out, 3);
  const std::string box =
      "=== message Random number seed: not a whole number from -2147483648 to 2147483647: 4294967296\n";
  EXPECT_TRUE(has(r.out, box)) << r.out;
  EXPECT_EQ(r.out.find(box), r.out.rfind(box));
  EXPECT_EQ(logtext(r.out, 4), "");
}

}  // namespace
}  // namespace vt::test
