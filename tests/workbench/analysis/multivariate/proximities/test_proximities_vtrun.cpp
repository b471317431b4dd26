// End to end: Similarities and both Dissimilarities commands through the
// test driver on datasets written from literal matrices, the logs compared
// with the golden output and the datasets with values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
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
  writedataset(
      "Levels",
      {{{0, 1, 2}, {1, 0, 3}, {4, 5, 0}}, {{9, 1, 1}, {1, 9, 1}, {1, 1, 9}}, {{0, 2, 0}, {2, 0, 2}, {0, 2, 0}}}, {}, {},
      {"A", "B", "C"});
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
  // A body shorter than its header says: the second level cannot be read.
  writedataset("Short", {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
  std::filesystem::resize_file(path("work/Short.##d"), std::filesystem::file_size(path("work/Short.##d")) - 4);
  result r = runanswers(
      simanswers("Big", "Covariance", "Rows", "No") + simanswers("nosuch", "Correlation", "Rows", "No") +
          simanswers("Short", "Correlation", "Rows", "Yes") + "form TSimilaritiesDlg\npress Cancel\n" +
          "form TSimilaritiesDlg\nset InputFn = Big\nset RowCols = xyz\npress OK\nmessage OK\n"
          "press Cancel\n",
      {"Similarities1Click", "Similarities1Click", "Similarities1Click", "Similarities1Click", "Similarities1Click"});
  expectclean(r, std::string(VT_PROXGOLDEN) + "/similaritiesfailures.out");
  EXPECT_FALSE(exists("Short-Sim"));
  const dsvalues v = readdataset("Big-Sim");
  ASSERT_EQ(v.nr, 250);
  // Rows (3, 0) and (0, 1): means 1.5 and 0.5, SP = -0.75 - 0.75, over 2.
  EXPECT_NEAR(v.at(1, 4, 8), -0.75, 1e-6);
  EXPECT_FALSE(exists("nosuch-Sim"));
}

// From a DL file, every mode, a dataset that cannot be read (no log, no
// output) and Cancel.
TEST_F(proximitiesvtrun, DissimilaritiesFromDl) {
  std::ofstream(path("work/sq.dl"), std::ios::binary)
      << "dl n=4 format=fullmatrix\nlabels:\na,b,c,d\ndata:\n0 1 2 3\n1 0 4 7\n5 6 0 8\n9 1 2 0\n";
  writedataset(
      "Levels",
      {{{0, 1, 2}, {1, 0, 3}, {4, 5, 0}}, {{9, 1, 1}, {1, 9, 1}, {1, 1, 9}}, {{0, 2, 0}, {2, 0, 2}, {0, 2, 0}}}, {}, {},
      {"A", "B", "C"});
  result r = runanswers("form TImportdldlg\nset \"Input text file in DL format\" = sq.dl\npress OK\n" +
                            dissimanswers("sq", "Euclidean distance", "Rows", false) +
                            dissimanswers("sq", "Manhattan distance", "Columns", true) +
                            dissimanswers("Levels", "Hamming distance", "Matrices", false) +
                            "form TDissimilaritiesDlg\nset Inputfn = nosuch\npress OK\n" +
                            "form TDissimilaritiesDlg\npress Cancel\n",
                        {"DL1Click", "Dissimilarities1Click", "Dissimilarities1Click", "Dissimilarities1Click",
                         "Dissimilarities1Click", "Dissimilarities1Click"});
  expectclean(r, std::string(VT_PROXGOLDEN) + "/dissimilarities.out");
  // The columns run saved over the rows run's output. Columns 1 and 2 with
  // the diagonal valid: |0-1| + |1-0| + |5-6| + |9-1|.
  const dsvalues cols = readdataset("sq-Dissim");
  ASSERT_EQ(cols.nr, 4);
  EXPECT_EQ(cols.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(cols.at(1, 1, 2), 1 + 1 + 1 + 8);
  // Off-diagonal cells A (1 2 1 3 4 5), B all 1, C (2 0 2 2 0 2).
  const dsvalues mats = readdataset("Levels-Dissim");
  ASSERT_EQ(mats.nm, 1);
  EXPECT_EQ(mats.rows, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(mats.at(1, 2, 1), 4);
  EXPECT_EQ(mats.at(1, 3, 1), 6);
  EXPECT_EQ(mats.at(1, 3, 2), 6);
  EXPECT_FALSE(exists("nosuch-Dissim"));
}

// Rows of a two-level dataset: one result level each, with the input's
// level labels; rows 1 and 2 meet over columns 3 and 4, (2, 3) and (4, 7).
TEST_F(proximitiesvtrun, DissimilaritiesRowsByLevel) {
  writedataset("two",
               {{{0, 1, 2, 3}, {1, 0, 4, 7}, {5, 6, 0, 8}, {9, 1, 2, 0}},
                {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 1}, {1, 1, 1, 0}}},
               {}, {}, {"first", "second"});
  result r = runanswers(dissimanswers("two", "Euclidean distance", "Rows", false) +
                            "form TDissimilaritiesDlg\nset pMeasure = \"Normed SSD\"\nset Outputfn = ssd\npress OK\n",
                        {"Dissimilarities1Click", "Dissimilarities1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues v = readdataset("two-Dissim");
  ASSERT_EQ(v.nm, 2);
  EXPECT_EQ(v.mats, (std::vector<std::string>{"first", "second"}));
  EXPECT_NEAR(v.at(1, 1, 2), std::sqrt(20.0), 1e-5);
  EXPECT_EQ(v.at(2, 1, 2), 0);
  // Normed SSD of two all-zero profiles is missing.
  const dsvalues ssd = readdataset("ssd");
  EXPECT_GE(ssd.at(2, 1, 2), 1e37);
  EXPECT_NEAR(ssd.at(1, 1, 2), 20.0 / (13 * 65), 1e-7);
}

// The older command: a missing input and a measure text that names nothing
// are refused in the dialog, which stays open; the log's own layout.
TEST_F(proximitiesvtrun, OlderDissimilarities) {
  writedataset("sq", {{{0, 1, 2, 3}, {1, 0, 4, 7}, {5, 6, 0, 8}, {9, 1, 2, 0}}}, {"a", "b", "c", "d"});
  result r = runanswers(oldanswers("nosuch", "EUCLIDEAN", "ROWS", "NO") + "message OK\n" +
                            "set Inputfn = sq\nset WhichMeasure = XYZ\npress OK\nmessage OK\n"
                            "set WhichMeasure = POSITIVE NONMATCHES\nset Outputfn = old\npress OK\n",
                        {"Dissimilatities1Click"});
  expectclean(r, std::string(VT_PROXGOLDEN) + "/olddissimilarities.out");
  const dsvalues v = readdataset("old");
  ASSERT_EQ(v.nr, 4);
  // Rows 1 and 2 over columns 3 and 4: (2, 3) against (4, 7), both positive,
  // no match: Jaccard distance 1.
  EXPECT_EQ(v.at(1, 1, 2), 1);
  EXPECT_EQ(v.at(1, 2, 2), 0);
}

}  // namespace
}  // namespace vt::test
