// End to end: QAP Correlation through the test driver on datasets written
// from literal matrices; the log compared with the golden output, the result
// dataset checked against correlations computed here, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class qapcorrvtrun : public analysisvtrun {
 protected:
  // A, B (symmetric) and C on five nodes, whole numbers.
  void writeabc() const {
    writedataset("A", {{{0, 1, 0, 3, 2}, {1, 0, 4, 0, 1}, {2, 3, 0, 1, 0}, {0, 1, 1, 0, 4}, {3, 0, 2, 1, 0}}});
    writedataset("B", {{{0, 2, 1, 3, 2}, {2, 0, 3, 0, 0}, {1, 3, 0, 0, 1}, {3, 0, 0, 0, 3}, {2, 0, 1, 3, 0}}});
    writedataset("C", {{{0, 0, 1, 1, 2}, {4, 0, 3, 1, 0}, {2, 1, 0, 0, 1}, {1, 1, 0, 0, 3}, {0, 2, 1, 2, 0}}});
  }
  // The form's answers: the list (lines joined by \n), permutations, seed
  // (none: the box's own), the type and the output name.
  static std::string answers(const std::string& list, const std::string& nperm, const std::string& seed,
                             const std::string& type = "", const std::string& output = "") {
    std::string a = "form Tqapcorrdlg\nset Memo1 = \"" + list + "\"\nset \"Number of Permutations:\" = " + nperm + "\n";
    if (!seed.empty()) a += "set \"Random Number Seed:\" = " + seed + "\n";
    if (!type.empty()) a += "set \"Type of analysis to run:\" = \"" + type + "\"\n";
    if (!output.empty()) a += "set pResultsFn = \"" + output + "\"\n";
    return a + "press OK\n";
  }
  // Pearson over the off-diagonal cells of two 5 x 5 levels, two-pass.
  static double offdiagonal(const matrixrows& x, const matrixrows& y) {
    double mx = 0, my = 0, n = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j)
        if (i != j) mx += x[i][j], my += y[i][j], n += 1;
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j)
        if (i != j) {
          sxy += (x[i][j] - mx) * (y[i][j] - my);
          sxx += (x[i][j] - mx) * (x[i][j] - mx);
          syy += (y[i][j] - my) * (y[i][j] - my);
        }
    return sxy / std::sqrt(sxx * syy);
  }
};

TEST_F(qapcorrvtrun, FastThenDetailed) {
  writeabc();
  result r = runanswers(answers("A\\n\\n  \\nB\\nC\\n", "200", "7") +
                            answers("A\\nB\\nC", "200", "7", "Detailed (missing values ok)", "detailed"),
                        {"QAPCorrelation2Click", "QAPCorrelation2Click"});
  expectclean(r, std::string(VT_QAPGOLDEN) + "/fastdetailed.out");

  const dsvalues in[3] = {readdataset("A"), readdataset("B"), readdataset("C")};
  for (const char* name : {"QAP Correlation Results", "detailed"}) {
    const dsvalues v = readdataset(name);
    ASSERT_EQ(v.nm, 2) << name;
    ASSERT_EQ(v.nr, 3);
    EXPECT_EQ(v.rows, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(v.cols, v.rows);
    EXPECT_EQ(v.mats, (std::vector<std::string>{"QAP Correlations", "QAP P-Values"}));
    for (int t = 1; t <= 3; ++t) {
      EXPECT_EQ(v.at(1, t, t), 1);
      EXPECT_EQ(v.at(2, t, t), 0);
      for (int s = 1; s < t; ++s) {
        EXPECT_NEAR(v.at(1, t, s), offdiagonal(in[t - 1].cells[0], in[s - 1].cells[0]), 1e-6) << name << t << s;
        EXPECT_EQ(v.at(1, s, t), v.at(1, t, s));
        EXPECT_EQ(v.at(2, s, t), v.at(2, t, s));
        EXPECT_GT(v.at(2, t, s), 0);
        EXPECT_LE(v.at(2, t, s), 1);
      }
    }
  }
}

// The same seed and data give the same bytes; a box left alone gets a new
// seed at every showing, and the log names the seed used.
TEST_F(qapcorrvtrun, SeedsRepeat) {
  writeabc();
  result r =
      runanswers(answers("A\\nB\\nC", "300", "4711", "", "one") + answers("A\\nB\\nC", "300", "4711", "", "two") +
                     answers("A\\nB", "10", "", "", "three") + answers("A\\nB", "10", ""),
                 {"QAPCorrelation2Click", "QAPCorrelation2Click", "QAPCorrelation2Click", "QAPCorrelation2Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readfile(path("work/one.##d")), readfile(path("work/two.##d")));
  EXPECT_FALSE(readfile(path("work/one.##d")).empty());
  auto seedline = [&](int n) {
    const std::string log = logtext(r.out, n);
    const std::size_t at = log.find("Random seed:");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  EXPECT_TRUE(has(seedline(1), "4711"));
  EXPECT_NE(seedline(3), "");
  EXPECT_NE(seedline(3), seedline(4));
}

TEST_F(qapcorrvtrun, Refusals) {
  writeabc();
  levels na = {{{0, 1, 0, 3, 2}, {1, 0, 4, 0, 1}, {2, 3, 0, 1, 0}, {0, 1e38, 1, 0, 4}, {3, 0, 2, 1, 0}}};
  writedataset("NA", na);
  writedataset("R", {{{0, 1, 0}, {1, 0, 4}}});
  writedataset("S", {{{0, 1, 0}, {1, 0, 4}, {2, 3, 0}}});
  result r = runanswers(answers("A\\nNA", "10", "1") + answers("A\\nR", "10", "1") + answers("A\\nS", "10", "1") +
                            answers("A\\nnosuch", "10", "1") + answers("\\n  \\n", "10", "1"),
                        {"QAPCorrelation2Click", "QAPCorrelation2Click", "QAPCorrelation2Click", "QAPCorrelation2Click",
                         "QAPCorrelation2Click"});
  expectclean(r, std::string(VT_QAPGOLDEN) + "/refusals.out");
  EXPECT_FALSE(exists("QAP Correlation Results"));
}

// A count past 32 bits or below 0 is refused with the box's name, never run
// as 0 permutations with p-values of 0.
TEST_F(qapcorrvtrun, APermutationCountTooLargeIsRefused) {
  writeabc();
  for (const char* count : {"2147483648", "-1"}) {
    result r = runanswers(answers("A\\nB", count, "1"), {"QAPCorrelation2Click"});
    EXPECT_TRUE(has(r.out, std::string("Number of Permutations: not a whole number from 0 to 2147483647: ") + count))
        << r.out;
    EXPECT_FALSE(has(r.out, "permutations)")) << r.out;
    EXPECT_FALSE(exists("QAP Correlation Results"));
  }
}

// The diagonal is never looked at: a missing value there still allows the
// fast test. One symmetric and one asymmetric dataset use every
// off-diagonal cell, with no permutations.
TEST_F(qapcorrvtrun, DiagonalSymmetryAndNoPermutations) {
  writeabc();
  writedataset("D", {{{1e38, 1, 0, 3, 2}, {1, 0, 4, 0, 1}, {2, 3, 0, 1, 0}, {0, 1, 1, 0, 4}, {3, 0, 2, 1, 0}}});
  result r = runanswers(answers("D\\nB", "0", "3"), {"QAPCorrelation2Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "QAP results for B * D (0 permutations)")) << log;
  const dsvalues v = readdataset("QAP Correlation Results");
  ASSERT_EQ(v.nm, 2);
  EXPECT_NEAR(v.at(1, 2, 1), offdiagonal(readdataset("B").cells[0], readdataset("A").cells[0]), 1e-6);
  EXPECT_GE(v.at(2, 2, 1), 1e37);
}

// Browse appends the chosen datasets: one of the working folder by its bare
// name, one elsewhere by its full name without extension, which the run finds.
TEST_F(qapcorrvtrun, BrowseAppendsNames) {
  writeabc();
  std::filesystem::create_directories(path("work/sub"));
  writedataset("sub/B", readdataset("B").cells);
  result r = runanswers(
      "form Tqapcorrdlg\npress Browse\nfile \"A.##h\" \"sub/B.##h\"\n"
      "set \"Number of Permutations:\" = 10\npress OK\n",
      {"QAPCorrelation2Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(
      log, "Data Matrices:                          A\n                                        @ROOT@/work/sub/B\n"))
      << log;
  EXPECT_TRUE(has(log, "QAP results for @ROOT@/work/sub/B * A (10 permutations)")) << log;
}

}  // namespace
}  // namespace vt::test
