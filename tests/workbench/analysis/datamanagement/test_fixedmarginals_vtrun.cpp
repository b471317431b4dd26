// Data > Random > Matrix w/ fixed marginals and w/ fixed column marginals:
// the fill and the co-occurrences in process, the commands end to end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_fixedmarginals.h"

namespace vt::test {
namespace {

using fixedmarginalsvtrun = dmvtrun;
using rows = std::vector<std::vector<double>>;

void fmmatrix(timat& m, const std::vector<std::vector<int>>& v) {
  m.allocsize(static_cast<std::int32_t>(v.size()), static_cast<std::int32_t>(v[0].size()));
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = 0; j < v[0].size(); ++j)
      m.iput(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), v[i][j]);
}

TEST(fixedmarginals, CooccurrencesAndMarginsKept) {
  timat x;
  fmmatrix(x, {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {1, 0, 0}});
  std::vector<std::int32_t> g;
  columncooccurrences(x, g);
  // Pairs i > j only: (2,1) rows 1 and 2, (3,1) row 2, (3,2) rows 2 and 3.
  EXPECT_EQ(g, (std::vector<std::int32_t>{0, 0, 0, 2, 0, 0, 1, 2, 0}));
  const std::vector<std::int32_t> r = {0, 2, 3, 2, 1}, c = {0, 3, 3, 2};
  tivec ro, co;
  ASSERT_TRUE(ro.allocsize(4));
  ASSERT_TRUE(co.allocsize(3));
  for (int i = 1; i <= 4; ++i) ro.setvalue(i, i);
  for (int j = 1; j <= 3; ++j) co.setvalue(j, j);
  globalseed = 99;
  timat y;
  fmmatrix(y, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  for (int k = 0; k < 50; ++k) {
    fixedmarginsmatrix(y, r, c, ro, co);
    std::vector<int> cs(4, 0);
    for (int i = 1; i <= 4; ++i) {
      int s = 0;
      for (int j = 1; j <= 3; ++j) {
        EXPECT_TRUE(y.iget(i, j) == 0 || y.iget(i, j) == 1);
        s += y.iget(i, j);
        cs[static_cast<std::size_t>(j)] += y.iget(i, j);
      }
      EXPECT_EQ(s, r[static_cast<std::size_t>(i)]);
    }
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(cs[static_cast<std::size_t>(j)], c[static_cast<std::size_t>(j)]);
  }
}

TEST_F(fixedmarginalsvtrun, StacksExpectedValuesAndComparisons) {
  writedataset("obs", {{{1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {1, 0, 0}}}, {}, {"p", "q", "s"});
  writedataset("one", {{{1}}});
  // A valued cell asks two ones of a row with one column: the fill stops short.
  writedataset("valued", {{{2}}});
  // Users' datasets of the old fixed names are left alone.
  writedataset("Positive", {{{7}}});
  const std::string answers =
      "form TRandomBinaryFixedDlg\nset inputfn = obs\nset pNmat = 20\npress OK\n"
      "form TRandomBinaryFixedDlg\nset inputfn = one\nset pNmat = 5\npress OK\n"
      "form TRandomBinaryFixedDlg\nset inputfn = valued\nset pNmat = 1\npress OK\n"
      "form TRandomBinaryFixedDlg\nset inputfn = \npress OK\npress Cancel\n";
  result r = runanswers(answers, std::vector<std::string>(4, "Matrixwfixedmarginals1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues stack = readdataset("obs-Narvo");
  ASSERT_EQ(stack.nm, 20);
  EXPECT_EQ(stack.dt, integerdt);
  const double rs[4] = {2, 3, 2, 1}, cs[3] = {3, 3, 2};
  for (const rows& m : stack.cells) {
    double col[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
      double s = 0;
      for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_TRUE(m[i][j] == 0 || m[i][j] == 1);
        s += m[i][j];
        col[j] += m[i][j];
      }
      EXPECT_EQ(s, rs[i]);
    }
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(col[j], cs[j]);
  }
  // E: each row's expected values sum to its marginal.
  dsvalues e = readdataset("obs-Narvo-2-mode_Expected");
  ASSERT_EQ(e.nm, 1);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(e.cells[0][i][0] + e.cells[0][i][1] + e.cells[0][i][2], rs[i], 1e-5);
  for (const char* name : {"obs-Narvo-Negative", "obs-Narvo-Positive"}) {
    dsvalues m = readdataset(name);
    ASSERT_EQ(m.nm, 1) << name;
    EXPECT_EQ(m.rows, (std::vector<std::string>{"p", "q", "s"}));
    EXPECT_EQ(m.cols, (std::vector<std::string>{"p", "q", "s"}));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(m.cells[0][i][i], 0);
      for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(m.cells[0][i][j], m.cells[0][j][i]);
        EXPECT_TRUE(m.cells[0][i][j] >= 0 && m.cells[0][i][j] <= 1);
      }
    }
  }
  EXPECT_EQ(readdataset("Positive").cells.at(0), (rows{{7}}));
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "obs-Narvo-Positive")) << first;
  EXPECT_FALSE(has(first, "errors")) << first;

  EXPECT_EQ(readdataset("one-Narvo-2-mode_Expected").cells.at(0), (rows{{1}}));
  EXPECT_EQ(readdataset("valued-Narvo").cells.at(0), (rows{{1}}));
  const std::string valued = logtext(r.out, 3);
  EXPECT_TRUE(has(valued, "Matrix 1. Row errors: 1")) << valued;
  EXPECT_TRUE(has(valued, "Matrix 1. Column errors: 1")) << valued;
  EXPECT_TRUE(has(r.out, "=== message Please enter a name for the input dataset.")) << r.out;
}

TEST_F(fixedmarginalsvtrun, FractionalCellsSumBeforeRounding) {
  // The marginals are the sums of the cells as stored, each rounded once:
  // rows 2.4, 1.2 and 1 give 2, 1 and 1 (the second row's three 0.4 cells
  // are one count, not three zeros), columns 1.4, 1.4, 1.8 and 0 give 1, 1,
  // 2 and 0; the missing cell counts nothing. Every matrix meets them, so
  // the expected values sum to them.
  writedataset("frac", {{{1, 1, 0.4, 0}, {0.4, 0.4, 0.4, 0}, {0, 0, 1, 1E38}}});
  result r = runanswers("form TRandomBinaryFixedDlg\nset inputfn = frac\nset pNmat = 30\npress OK\n",
                        {"Matrixwfixedmarginals1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "NOTE: 1 missing cell left out of the marginals.\n")) << log;
  EXPECT_TRUE(has(log,
                  "NOTE: 2 row and 3 column marginals were not whole and were rounded to the nearest whole count of "
                  "ones.\n"))
      << log;
  EXPECT_FALSE(has(log, "errors")) << log;
  const dsvalues e = readdataset("frac-Narvo-2-mode_Expected");
  ASSERT_EQ(e.nm, 1);
  const double rs[3] = {2, 1, 1}, cs[4] = {1, 1, 2, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < 4; ++j) s += e.cells[0][i][j];
    EXPECT_NEAR(s, rs[i], 1e-5) << "row " << i + 1;
  }
  for (std::size_t j = 0; j < 4; ++j) {
    double s = 0;
    for (std::size_t i = 0; i < 3; ++i) s += e.cells[0][i][j];
    EXPECT_NEAR(s, cs[j], 1e-5) << "column " << j + 1;
  }
}

std::string colform(const std::string& sets) { return "form TFixedColumnMarginalsDlg\n" + sets + "press OK\n"; }

std::string numbers(int count, int value) {
  std::string s;
  for (int k = 0; k < count; ++k) s += (k > 0 ? " " : "") + std::to_string(value);
  return s;
}

TEST_F(fixedmarginalsvtrun, ColumnMarginals) {
  writedataset("margins", {{{10}, {5}, {5}, {5}, {5}}}, {}, {"deg"});
  const std::string answers =
      colform("set inputfn = 3 5 8 2 6 4\nset pNrows = 10\nset pNmats = 30\nset outputfn = six\n") +
      colform("set inputfn = 7 3 3 3 3\nset pNrows = 1\nset pNmats = 1\nset outputfn = raised\n") +
      colform("set inputfn = margins\nset pNrows = 10\nset outputfn = full\n") +
      // Four positive marginals cannot give a row five ones.
      colform("set inputfn = 3 3 3 3 0\nset outputfn = bad\n") +
      colform("set inputfn = " + numbers(100, 30) + "\nset pNrows = 300\nset outputfn = wide\n") +
      colform("set inputfn = " + numbers(300, 30) + "\nset pNrows = 300\nset outputfn = huge\n") +
      // 32767 rows of 5 columns in 2e9 matrices: 1.3e15 bytes, refused before anything is made.
      colform("set inputfn = 5 5 5 5 5\nset pNrows = 32767\nset pNmats = 2000000000\nset outputfn = toobig\n") +
      // More rows than a dataset holds: refused by the box, the form staying open.
      colform("set inputfn = 5 5 5 5 5\nset pNrows = 2000000000\nset pNmats = 1\nset outputfn = toobig\n") +
      "press Cancel\n";
  result r = runanswers(answers, std::vector<std::string>(8, "Matrixwfixedcolumnmarginals1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues six = readdataset("six");
  ASSERT_EQ(six.nm, 30);
  EXPECT_EQ(six.dt, integerdt);
  double third = 0;
  for (const rows& m : six.cells) {
    ASSERT_EQ(m.size(), 10U);
    for (const auto& row : m) {
      double ones = 0;
      for (double x : row) ones += x;
      EXPECT_GE(ones, 5);
    }
    for (const auto& row : m) third += row[2];
  }
  EXPECT_GT(third, 0.7 * 300);  // the third column's cells are 1 at least as often as 0.8
  EXPECT_EQ(readdataset("raised").cells.at(0).size(), 7U);
  dsvalues full = readdataset("full");
  ASSERT_EQ(full.nm, 1);
  for (const auto& row : full.cells[0]) EXPECT_EQ(row[0], 1);
  EXPECT_TRUE(has(r.out, "=== message ERROR: At least five column marginals must be positive")) << r.out;
  EXPECT_FALSE(exists("bad"));
  const std::string wide = logtext(r.out, 4), huge = logtext(r.out, 5);
  EXPECT_TRUE(has(wide, "Matrix with column marginals drawn from")) << wide.substr(0, 500);
  EXPECT_FALSE(has(huge, "Matrix with column marginals drawn from")) << huge.substr(0, 500);
  EXPECT_EQ(readdataset("huge").cells.at(0).size(), 300U);
  EXPECT_TRUE(has(r.out, "=== message ERROR: Matrix w/ fixed column marginals: it needs ")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Number of rows: not a whole number from 1 to 32767: 2000000000\n")) << r.out;
  EXPECT_FALSE(exists("toobig"));
}

// The command sets no seed: it continues the generator the start-up seeded
// from the clock. Two starts on the real clock draw different matrices; two
// starts on the driver's fixed clock draw the same ones.
TEST_F(fixedmarginalsvtrun, EachStartSeedsTheGeneratorFromTheClock) {
  {
    std::ofstream f(path("answers.txt"));
    f << colform("set inputfn = " + numbers(12, 6) + "\nset pNrows = 12\nset outputfn = drawn\n");
  }
  auto draw = [&](bool fixedclock) {
    std::vector<std::string> args = {"--cwd", "work", "--config", "config", "--answers", path("answers.txt")};
    if (fixedclock) args.insert(args.end(), {"--clock", "2026-01-02 03:04:05"});
    args.push_back("Matrixwfixedcolumnmarginals1Click");
    const result r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const dsvalues d = readdataset("drawn");
    EXPECT_EQ(d.nm, 1);
    return d.cells.empty() ? rows{} : d.cells[0];
  };
  // 12 x 12 cells, each 1 with probability 1/2: two equal draws are a 2^-144 chance.
  const rows a = draw(false), b = draw(false);
  ASSERT_EQ(a.size(), 12U);
  EXPECT_NE(a, b);
  EXPECT_EQ(draw(true), draw(true));
}

}  // namespace
}  // namespace vt::test
