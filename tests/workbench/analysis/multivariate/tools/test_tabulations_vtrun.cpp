// End to end: Frequencies and Count combinations through the test driver,
// on small tables whose counts are worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/multivariate/tools/xcountcombinations.h"

namespace vt::test {
namespace {

constexpr double TM = static_cast<double>(1E38f);  // missing, as saved

class tabulationsvtrun : public analysisvtrun {
 protected:
  static std::string frequencies(const std::string& input, const std::string& output, const std::string& mode,
                                 const std::string& sort, const std::string& diagonal, const std::string& method) {
    return "form TFrequenciesDlg\nset pInputFile = " + input + "\nset pOutputFile = " + output +
           "\nset pMode = " + mode + "\nset pSortBy = " + sort + "\nset pDiagonal = " + diagonal +
           "\nset pMethod = " + method + "\npress OKBtn\n";
  }
  static std::string combinations(const std::string& input, const std::string& output) {
    return "form TCountCombinationsDlg\nset inputfn = " + input + "\nset outputfn = " + output + "\npress BitBtn1\n";
  }
};

TEST_F(tabulationsvtrun, FrequenciesByRowColumnAndMatrix) {
  // Off the diagonal: row 1 has two 1s and a 0, rows 2 and 4 three 1s, row
  // 3 one 1 and two 0s (nine 1s, three 0s); the diagonal adds four 0s.
  writedataset("sq", {{{0, 1, 1, 0}, {1, 0, 1, 1}, {0, 0, 0, 1}, {1, 1, 1, 0}}}, {"a", "b", "c", "d"});
  // Not square, so every cell counts; the second level only in whole
  // matrices: 2.000 three times, 5.000 twice, one missing, six 9.000s.
  writedataset("two", {{{2, 5}, {5, TM}, {2, 2}}, {{9, 9}, {9, 9}, {9, 9}}}, {}, {"u", "v"}, {"first", "second"});
  const result r =
      runanswers(frequencies("sq", "ex", "Rows", "Frequencies", "Exclude", "Frequencies") +
                     frequencies("sq", "in", "Rows", "Values", "Include", "Frequencies") +
                     frequencies("two", "cols", "Columns", "Frequencies", "Exclude", "Frequencies") +
                     frequencies("two", "whole", "Whole Matrices", "Frequencies", "Exclude", "Proportions") +
                     frequencies("absent", "none", "Rows", "Values", "Include", "Frequencies"),
                 std::vector<std::string>(5, "Frequencies1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues ex = readdataset("ex");
  EXPECT_EQ(ex.cols, (std::vector<std::string>{"1.000", "0.000"}));
  EXPECT_EQ(ex.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  const double exrows[4][2] = {{2, 1}, {3, 0}, {1, 2}, {3, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(ex.at(1, i, j), exrows[i - 1][j - 1]) << i << " " << j;
  const dsvalues in = readdataset("in");
  EXPECT_EQ(in.cols, (std::vector<std::string>{"0.000", "1.000"}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(in.at(1, i, 1) + in.at(1, i, 2), 4) << i;
  EXPECT_EQ(in.at(1, 1, 1), 2);
  const dsvalues cols = readdataset("cols");
  ASSERT_EQ(cols.nr, 3);  // no 9.000 from the second level
  EXPECT_EQ(cols.cols, (std::vector<std::string>{"u", "v"}));
  EXPECT_EQ(cols.rows[0], "2.000");
  EXPECT_EQ(cols.rows[1], "5.000");
  EXPECT_EQ(cols.at(1, 1, 1), 2);
  EXPECT_EQ(cols.at(1, 3, 1), 0);  // no missing cell in column u
  EXPECT_EQ(cols.at(1, 3, 2), 1);
  const dsvalues whole = readdataset("whole");
  ASSERT_EQ(whole.nr, 4);
  EXPECT_EQ(whole.cols, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(whole.rows[0], "9.000");
  EXPECT_EQ(whole.rows[1], "2.000");
  EXPECT_EQ(whole.at(1, 1, 1), 0);
  EXPECT_EQ(whole.at(1, 1, 2), 1);
  EXPECT_NEAR(whole.at(1, 2, 1), 0.5, 1e-6);
  EXPECT_NEAR(whole.at(1, 3, 1), 1.0 / 3, 1e-6);
  EXPECT_NEAR(whole.at(1, 4, 1), 1.0 / 6, 1e-6);
  EXPECT_FALSE(exists("none"));
  // The failed load still shows its log.
  EXPECT_FALSE(logtext(r.out, 5).empty()) << r.out;
}

TEST_F(tabulationsvtrun, CombinationsOverLevels) {
  // (1, 0, 12) and (10, 1, 2) run together would both read "1012": kept
  // apart, "1 0 12" twice over the levels and "10 1 2" once; "5 5 5" twice,
  // "3 3 3" once.
  writedataset("votes", {{{1, 0, 12}, {10, 1, 2}, {3, 3, 3}}, {{1, 0, 12}, {5, 5, 5}, {5, 5, 5}}});
  writedataset("distinct", {{{1, 2}, {2, 1}, {3, 4}}});
  const result r =
      runanswers(combinations("votes", "cc") + combinations("distinct", "dd") + combinations("absent", "xx"),
                 std::vector<std::string>(3, "Countcombinations1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues cc = readdataset("cc");
  ASSERT_EQ(cc.nr, 4);
  // The order among equal counts is the table's own: look each key up.
  const std::vector<std::pair<std::string, double>> want = {{"1 0 12", 2}, {"5 5 5", 2}, {"10 1 2", 1}, {"3 3 3", 1}};
  for (const auto& [key, count] : want) {
    const auto at = std::find(cc.rows.begin(), cc.rows.end(), key);
    ASSERT_NE(at, cc.rows.end()) << key;
    const int i = static_cast<int>(at - cc.rows.begin()) + 1;
    EXPECT_EQ(cc.at(1, i, 1), count) << key;
    EXPECT_EQ(cc.at(1, i, 2), count / 2) << key;
  }
  EXPECT_EQ(cc.at(1, 1, 1), 2);  // most frequent first
  const dsvalues dd = readdataset("dd");
  ASSERT_EQ(dd.nr, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(dd.at(1, i, 1), 1) << i;
  EXPECT_FALSE(exists("xx"));
  EXPECT_TRUE(logtext(r.out, 3).empty()) << r.out;
}

// The nine-voter analysis sits behind a hidden button: run it directly.
class supremecourt : public scriptedformtest {
 protected:
  supremecourt() : scriptedformtest("supremecourt") {}
};

TEST_F(supremecourt, NineVotersAgainstIndependence) {
  const std::vector<double> all(9, 1), five = {1, 1, 1, 1, 1, 0, 0, 0, 0}, one = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  writeliteraldataset(file("court"), {{all, five, five, one}});
  writeliteraldataset(file("eight"), {{{1, 1, 1, 1, 1, 0, 0, 0}}});
  ASSERT_TRUE(runsupremecourt(file("court"), file("sc")));
  const dsvalues sc = readliteraldataset(file("sc"));
  ASSERT_EQ(sc.nr, 256);  // the patterns with five or more 1s
  EXPECT_EQ(sc.cols[0], "tot actual freq");
  EXPECT_EQ(sc.cols[8], "over freq");
  EXPECT_EQ(sc.rows[0], "000011111");
  EXPECT_EQ(sc.rows[255], "111111111");
  EXPECT_EQ(sc.at(1, 256, 1), 1);
  EXPECT_EQ(sc.at(1, 256, 5), 367);
  EXPECT_EQ(sc.at(1, 256, 7), 9);
  int at = -1;
  for (int i = 0; i < 256; ++i)
    if (sc.rows[static_cast<std::size_t>(i)] == "111110000") at = i + 1;
  ASSERT_GT(at, 0);
  EXPECT_EQ(sc.at(1, at, 1), 2);
  // Column sums 3, 3, 3, 3, 3, 1, 1, 1, 2 of four: 0.75^8 x 0.5 without.
  const double without = std::pow(0.75, 8) * 0.5;
  EXPECT_NEAR(sc.at(1, at, 3), without, 1e-7);
  EXPECT_NEAR(sc.at(1, at, 5), without * 4, 1e-6);
  // With the 367 added cases: (370/371)^5 (3/371)^3 (2/371), a tiny number.
  const double with = std::pow(370.0 / 371, 5) * std::pow(3.0 / 371, 3) * (2.0 / 371);
  EXPECT_NEAR(sc.at(1, at, 4) / with, 1, 1e-5);
  double total = 0;
  for (int i = 1; i <= 256; ++i) total += sc.at(1, i, 1);
  EXPECT_EQ(total, 3);  // the row of one 1 matches no pattern
  EXPECT_FALSE(runsupremecourt(file("eight"), file("e8")));
  ASSERT_FALSE(sys::scriptedhandler().shown.empty());
  EXPECT_NE(sys::scriptedhandler().shown.back().text.find("has 8 columns"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file("e8") + ".##h"));
}

}  // namespace
}  // namespace vt::test
