// End to end: Similarities and both Dissimilarities commands through the
// test driver on datasets written from literal matrices, the logs compared
// with the golden output and the datasets with values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class proximitiesvtrun : public analysisvtrun {
 protected:
  static std::string simanswers(const std::string& input, const std::string& measure, const std::string& among,
                                const std::string& diagonal, const std::string& output = "") {
    std::string a = "form TSimilaritiesDlg\nset InputFn = \"" + input + "\"\nset WhichMeasure = \"" + measure +
                    "\"\nset RowCols = \"" + among + "\"\nset Diagonal = " + diagonal + "\n";
    if (!output.empty()) a += "set Output = \"" + output + "\"\n";
    return a + "press OK\n";
  }
  static std::string dissimanswers(const std::string& input, const std::string& measure, const std::string& mode,
                                   bool diagonal) {
    return "form TDissimilaritiesDlg\nset Inputfn = \"" + input + "\"\nset pMeasure = \"" + measure +
           "\"\nset pMode = \"" + mode + "\"\nset pDiagonal = " + (diagonal ? "true" : "false") + "\npress OK\n";
  }
  static std::string oldanswers(const std::string& input, const std::string& measure, const std::string& among,
                                const std::string& diagonal) {
    return "form TDissimilaritiesFrm\nset Inputfn = \"" + input + "\"\nset WhichMeasure = \"" + measure +
           "\"\nset RowCols = \"" + among + "\"\nset Diagonal = " + diagonal + "\npress OK\n";
  }
};

// Columns 2a + 2b ... built from three orthogonal vectors of equal length:
// every pair correlates 0.5, so alpha = 3 (0.5) / (2 (0.5) + 1) = 0.750.
TEST_F(proximitiesvtrun, SimilaritiesAmongColumnsRowsAndMatrices) {
  writedataset("Items", {{{2, 2, 2}, {0, 0, -2}, {0, -2, 0}, {-2, 0, 0}}}, {}, {"x1", "x2", "x3"});
  writedataset("Wide", {{{1, 2, 3}, {2, 2, 5}}});
  writedataset("Levels", {{{0, 1, 2}, {1, 0, 3}, {4, 5, 0}}, {{9, 1, 1}, {1, 9, 1}, {1, 1, 9}}, {{0, 2, 0}, {2, 0, 2}, {0, 2, 0}}},
               {}, {}, {"A", "B", "C"});
  result r = runanswers(simanswers("Items", "Correlation", "Columns", "No") +
                            simanswers("Wide", "Cross-Products", "Rows", "No") +
                            simanswers("Levels", "Cross-Products", "Rows", "No") +
                            simanswers("Levels", "Matches", "Matrices (levels)", "No", "Among"),
                        {"Similarities1Click", "Similarities1Click", "Similarities1Click", "Similarities1Click"});
  expectclean(r, std::string(VT_PROXGOLDEN) + "/similarities.out");

  const dsvalues items = readdataset("Items-Sim");
  ASSERT_EQ(items.nr, 3);
  EXPECT_EQ(items.rows, (std::vector<std::string>{"x1", "x2", "x3"}));
  EXPECT_NEAR(items.at(1, 2, 1), 0.5, 1e-6);
  EXPECT_NEAR(items.at(1, 3, 2), 0.5, 1e-6);
  EXPECT_NEAR(items.at(1, 1, 1), 1, 1e-6);
  // Not square: every cell counts although the dialog said No.
  const dsvalues wide = readdataset("Wide-Sim");
  EXPECT_EQ(wide.at(1, 1, 2), 21);
  EXPECT_EQ(wide.at(1, 1, 1), 14);
  EXPECT_EQ(wide.at(1, 2, 2), 33);
  // Three levels in, three out; rows 1 and 2 of level 1 meet over column 3.
  const dsvalues lev = readdataset("Levels-Sim");
  ASSERT_EQ(lev.nm, 3);
  EXPECT_EQ(lev.at(1, 1, 2), 2 * 3);
  EXPECT_EQ(lev.at(2, 1, 2), 1);
  EXPECT_EQ(lev.at(3, 3, 1), 2 * 2);
  // Matrices over their six off-diagonal cells: B agrees with A at (1, 2)
  // and (2, 1); C agrees with neither.
  const dsvalues among = readdataset("Among");
  ASSERT_EQ(among.nm, 1);
  ASSERT_EQ(among.nr, 3);
  EXPECT_EQ(among.rows, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_NEAR(among.at(1, 1, 1), 1, 1e-7);
  EXPECT_NEAR(among.at(1, 2, 1), 2.0 / 6, 1e-6);
  EXPECT_EQ(among.at(1, 3, 1), 0);
  EXPECT_EQ(among.at(1, 3, 2), 0);
}

// A result of 250 rows is saved but not printed; its alpha line is written.
// A dataset that cannot be read ends the run with the warning and saves
// nothing; Cancel does nothing at all; a dimension that names nothing is
// refused in the dialog, which stays open.
TEST_F(proximitiesvtrun, SimilaritiesLargeFailedCancelledAndRefused) {
  levels big(1, std::vector<std::vector<double>>(250, std::vector<double>(2, 0)));
  for (int i = 0; i < 250; ++i) big[0][i] = {double(i % 7), double(i % 3)};
  writedataset("Big", big);
  result r = runanswers(simanswers("Big", "Covariance", "Rows", "No") + simanswers("nosuch", "Correlation", "Rows", "No") +
                            "form TSimilaritiesDlg\npress Cancel\n" +
                            "form TSimilaritiesDlg\nset InputFn = Big\nset RowCols = xyz\npress OK\nmessage OK\n"
                            "press Cancel\n",
                        {"Similarities1Click", "Similarities1Click", "Similarities1Click", "Similarities1Click"});
  expectclean(r, std::string(VT_PROXGOLDEN) + "/similaritiesfailures.out");
  const dsvalues v = readdataset("Big-Sim");
  ASSERT_EQ(v.nr, 250);
  // Rows (3, 0) and (0, 1): means 1.5 and 0.5, SP = -0.75 - 0.75, over 2.
  EXPECT_NEAR(v.at(1, 4, 8), -0.75, 1e-6);
  EXPECT_FALSE(exists("nosuch-Sim"));
}

}  // namespace
}  // namespace vt::test
