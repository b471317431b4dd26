// Transform > Diagonal > Get and Set Diagonal and Data > Filter/Extract >
// Main Diagonal: diagonals read out and set, checked against degrees and
// values worked by hand.
#include <gtest/gtest.h>

#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_diagonals.h"

namespace vt::test {
namespace {

using diagonalsvtrun = dmvtrun;

// 1 -> 2, 1 -> 3, 2 -> 3, 3 -> 1, 4 -> 1 and a loop of 9 on 2 that no statistic may count.
const std::vector<std::vector<double>> dnet = {{0, 1, 1, 0}, {0, 9, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};

TEST(setdiagonal, StatisticsOfRowsColumnsAndTheMatrix) {
  struct dcase {
    const char* what;
    std::int32_t settype, values;
    double constant;
    std::vector<double> want;
  };
  const std::vector<dcase> cases = {
      {"out-degrees", 2, 0, 0, {2, 1, 1, 1}},
      {"in-degrees", 2, 1, 0, {2, 1, 2, 0}},
      {"row maxima", 0, 0, 0, {1, 1, 1, 1}},
      {"column minima", 1, 1, 0, {0, 0, 0, 0}},
      {"matrix sum, off the diagonal", 2, 2, 0, {5, 5, 5, 5}},
      {"one plus 2", 4, 2, 2, {3, 3, 3, 3}},
      {"zero", 3, 2, 0, {0, 0, 0, 0}},
      {"existing plus 0.5", 5, 2, 0.5, {0.5, 9.5, 0.5, 0.5}},
  };
  for (const dcase& c : cases) {
    tsmat x;
    x.allocsize(4, 4);
    for (std::int32_t i = 1; i <= 4; ++i)
      for (std::int32_t j = 1; j <= 4; ++j)
        x.fput(i, j, dnet[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    setdiagonal(x, c.settype, c.values, c.constant);
    for (std::int32_t i = 1; i <= 4; ++i) {
      EXPECT_EQ(static_cast<double>(x.fget(i, i)), c.want[static_cast<std::size_t>(i - 1)]) << c.what << " " << i;
      for (std::int32_t j = 1; j <= 4; ++j) {
        if (i == j) continue;
        EXPECT_EQ(static_cast<double>(x.fget(i, j)),
                  dnet[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
      }
    }
  }
}

TEST_F(diagonalsvtrun, GetDiagonalColumnsCarryTheMatrixLabels) {
  writedataset("three",
               {{{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4}},
                {{5, 1, 1, 1}, {1, 6, 1, 1}, {1, 1, 7, 1}, {1, 1, 1, 8}},
                {{-1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 9}}},
               {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {"friends", "advice", "trust"});
  writedataset("wide", {{{1, 2, 3}, {4, 5, 6}}});
  result r = runanswers(R"(form TGetDiagonal
set InputFn = nosuch
press OK
message OK
set InputFn = three
press OK

form TGetDiagonal
set InputFn = wide
press OK
message OK
)",
                        {"GetDiagonal1Click", "GetDiagonal1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Input dataset not found.")) << r.out;
  dsvalues d = readdataset("three-diag");
  ASSERT_EQ(d.nm, 1);
  EXPECT_EQ(d.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(d.cols, (std::vector<std::string>{"friends", "advice", "trust"}));
  EXPECT_EQ(d.cells[0], (std::vector<std::vector<double>>{{1, 5, -1}, {2, 6, 0}, {3, 7, 0}, {4, 8, 9}}));
  // A rectangular input: the message, the log shown, nothing written.
  EXPECT_TRUE(has(r.out, "=== message Input matrix is not square.")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "GET DIAGONAL")) << r.out;
  EXPECT_FALSE(exists("wide-diag"));
}

TEST_F(diagonalsvtrun, SetDiagonalDegreesAndUnchangedInput) {
  writedataset("net", {dnet}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
  result r = runanswers(R"(form TSetDiagonal
set InputFn = net
set SetType = "Sum of ..."
set Values = Rows
press OK

form TSetDiagonal
set InputFn = net
set SetType = "Sum of ..."
set Values = Columns
set OutputFn = indeg
press OK

form TSetDiagonal
set InputFn = net
set SetType = "Existing diagonal"
set Constant = 0
set OutputFn = same
press OK
)",
                        {"SetDiagonal1Click", "SetDiagonal1Click", "SetDiagonal1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Its log is its own, not Get Diagonal's.
  EXPECT_TRUE(has(logtext(r.out, 1), "SET DIAGONAL")) << r.out;
  EXPECT_FALSE(has(logtext(r.out, 1), "GET DIAGONAL")) << r.out;
  dsvalues out = readdataset("net-newdiag");
  ASSERT_EQ(out.nm, 1);
  EXPECT_EQ(out.cells[0], (std::vector<std::vector<double>>{{2, 1, 1, 0}, {0, 1, 1, 0}, {1, 0, 1, 0}, {1, 0, 0, 1}}));
  EXPECT_EQ(out.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  dsvalues in = readdataset("indeg");
  ASSERT_EQ(in.nm, 1);
  EXPECT_EQ(in.cells[0], (std::vector<std::vector<double>>{{2, 1, 1, 0}, {0, 1, 1, 0}, {1, 0, 2, 0}, {1, 0, 0, 0}}));
  dsvalues same = readdataset("same");
  ASSERT_EQ(same.nm, 1);
  EXPECT_EQ(same.cells[0], dnet);
}

TEST_F(diagonalsvtrun, ExtractAsColumnsOrAsADiagonalMatrix) {
  writedataset("two", {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}, {"p", "q"}, {"p", "q"}, {"x", "y"});
  writedataset("wide", {{{1, 2, 3}, {4, 5, 6}}});
  result r = runanswers(R"(form TExtractDiagonalValues
set InputFn = wide
press OK
message OK
set InputFn = two
press OK

form TExtractDiagonalValues
set InputFn = two
set OutputFn = dm
set SaveFormat = "Diagonal matrix"
press OK
)",
                        {"MainDiagonal1Click", "MainDiagonal1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message You can only extract diagonal values from a square matrix.")) << r.out;
  EXPECT_FALSE(exists("wide-Diag"));
  dsvalues c = readdataset("two-Diag");
  ASSERT_EQ(c.nm, 1);
  EXPECT_EQ(c.cells[0], (std::vector<std::vector<double>>{{1, 5}, {4, 8}}));
  EXPECT_EQ(c.cols, (std::vector<std::string>{"x", "y"}));
  dsvalues m = readdataset("dm");
  ASSERT_EQ(m.nm, 2);
  EXPECT_EQ(m.rows, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(m.mats, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(m.cells[0], (std::vector<std::vector<double>>{{1, 0}, {0, 4}}));
  EXPECT_EQ(m.cells[1], (std::vector<std::vector<double>>{{5, 0}, {0, 8}}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Diagonal saved as:                      Column vector")) << r.out;
}

}  // namespace
}  // namespace vt::test
