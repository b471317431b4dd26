// End to end: Univariate Stats through the test driver on datasets written
// from literal matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class univariatevtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& input, const std::string& dim, const std::string& diag,
                             const std::string& output = "") {
    std::string a = "form TUnivariateDlg\nset InputFn = \"" + input + "\"\nset WhichDim = \"" + dim +
                    "\"\nset Diagonal = \"" + diag + "\"\n";
    if (!output.empty()) a += "set Output = \"" + output + "\"\n";
    return a + "press OK\n";
  }
};

TEST_F(univariatevtrun, OneColumn) {
  writedataset("V", {{{1}, {2}, {3}, {4}}});
  result r = runanswers(answers("V", "Columns", "No"), {"Univariate1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues v = readdataset("V-Uni");
  ASSERT_EQ(v.nm, 1) << r.out;
  ASSERT_EQ(v.nr, 11);
  ASSERT_EQ(v.nc, 1);
  // Population standard deviation: sqrt(5 / 4).
  const double expected[11] = {2.5, 1.118034, 10, 1.25, 30, 5, 5.477226, 1, 4, 4, 0};
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(v.at(1, k + 1, 1), expected[k], 1e-5) << k;
}

// A square matrix without its diagonal: each column's three other cells
// (column 1: 4, 7, 2; column 4: 3, 6, 1 and a missing one). A column of
// missing values has no statistics and counts its cells (the diagonal left
// out). A 4 x 5 matrix uses every cell whatever the answer.
TEST_F(univariatevtrun, DiagonalAndMissing) {
  const double na = 1e38;
  writedataset("SQ", {{{9, 1, na, 3}, {4, 9, na, 6}, {7, 8, 9, na}, {2, 3, na, 9}}});
  writedataset("WIDE", {{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}});
  result r = runanswers(answers("SQ", "Columns", "No") + answers("WIDE", "Columns", "No"),
                        {"Univariate1Click", "Univariate1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Diagonal valid?                         NO\n"));
  EXPECT_TRUE(has(logtext(r.out, 2), "Diagonal valid?                         YES\n"));
  const dsvalues sq = readdataset("SQ-Uni");
  ASSERT_EQ(sq.nr, 11);
  ASSERT_EQ(sq.nc, 4);
  EXPECT_NEAR(sq.at(1, 1, 1), 13.0 / 3, 1e-5);                       // mean of 4, 7, 2
  EXPECT_NEAR(sq.at(1, 4, 1), (16 + 49 + 4 - 169.0 / 3) / 3, 1e-5);  // population variance
  EXPECT_EQ(sq.at(1, 8, 1), 2);
  EXPECT_EQ(sq.at(1, 9, 1), 7);
  EXPECT_EQ(sq.at(1, 10, 1), 3);
  EXPECT_EQ(sq.at(1, 11, 1), 0);
  for (int k = 1; k <= 9; ++k) EXPECT_GE(sq.at(1, k, 3), 1e37) << k;
  EXPECT_EQ(sq.at(1, 10, 3), 0);
  EXPECT_EQ(sq.at(1, 11, 3), 3);
  EXPECT_NEAR(sq.at(1, 1, 4), 4.5, 1e-6);  // 3 and 6 valid, the 1E38 missing
  EXPECT_EQ(sq.at(1, 10, 4), 2);
  EXPECT_EQ(sq.at(1, 11, 4), 1);
  const dsvalues wide = readdataset("WIDE-Uni");
  ASSERT_EQ(wide.nc, 5);
  EXPECT_EQ(wide.at(1, 10, 1), 4);
  EXPECT_EQ(wide.at(1, 3, 5), 18);  // 5 + 10 + 1 + 2
}

// Three matrices give three tables under their labels and three matrices
// out; "rows" typed is the row statistics, "Matrices" the whole matrix; a
// dimension that is none of them and an input that does not exist are
// refused and the dialog comes back; the menu-less handler runs the same.
TEST_F(univariatevtrun, LevelsDimensionsAndRefusals) {
  writedataset("T", {{{1, 2}, {3, 4}, {5, 6}}, {{0, 0}, {0, 0}, {1, 1}}, {{2, 4}, {6, 8}, {10, 12}}},
               {"r1", "r2", "r3"}, {"a", "b"}, {"one", "two", "three"});
  const std::string cancel = "form TUnivariateDlg\npress Cancel\n";
  result r = runanswers(answers("T", "Columns", "Yes") + answers("T", "rows", "Yes", "T-rows") +
                            answers("T", "Matrices", "No", "T-all") + answers("T", "diagonals", "No") + cancel +
                            answers("nosuch", "Columns", "No") + cancel + cancel,
                        {"Univariate1Click", "Statistics1Click", "Univariate1Click", "Univariate1Click",
                         "Univariate1Click", "Statistics1Click"});
  expectclean(r, std::string(VT_NODALGOLDEN) + "/univariate.out");
  const dsvalues cols = readdataset("T-Uni");
  ASSERT_EQ(cols.nm, 3);
  EXPECT_EQ(cols.mats, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(cols.cols, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cols.at(1, 1, 2), 4);   // mean of 2, 4, 6
  EXPECT_EQ(cols.at(3, 3, 1), 18);  // sum of 2, 6, 10
  const dsvalues rows = readdataset("T-rows");
  ASSERT_EQ(rows.nr, 3);
  ASSERT_EQ(rows.nc, 11);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(rows.at(1, 2, 1), 3.5);
  EXPECT_EQ(rows.at(2, 3, 5), 2);  // SSQ of 1, 1
  const dsvalues all = readdataset("T-all");
  ASSERT_EQ(all.nr, 11);
  ASSERT_EQ(all.nc, 1);
  EXPECT_EQ(all.at(1, 1, 1), 3.5);
  EXPECT_NEAR(all.at(3, 2, 1), std::sqrt(70.0 / 6), 1e-5);  // population SD of 2..12 by 2
}

}  // namespace
}  // namespace vt::test
