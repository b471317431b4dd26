// Data > Transpose, Transform > Transitivize and Data > Permute: the
// restructured cells checked against matrices worked by hand, end to end
// through the test driver.
#include <gtest/gtest.h>

#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_permute.h"
#include "workbench/analysis/datamanagement/vt_transitivize.h"
#include "workbench/analysis/datamanagement/xtranspose.h"

namespace vt::test {
namespace {

using restructurevtrun = dmvtrun;

TEST(transitivize, OnePassOverTheInput) {
  struct tcase {
    const char* what;
    std::vector<std::vector<double>> x, want;
  };
  const std::vector<tcase> cases = {
      {"path 1 -> 2 -> 3 gains 1 -> 3", {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}},
      {"a valued x(1,3) becomes 1", {{0, 1, 5}, {0, 0, 1}, {0, 0, 0}}, {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}},
      {"a valued tie without a two-step path stays",
       {{0, 2.5, 0}, {0, 0, 0}, {7, 0, 0}},
       {{0, 2.5, 0}, {0, 0, 0}, {7, 1, 0}}},
      // 1 -> 4 needs two passes; one pass adds only 1 -> 3 and 2 -> 4.
      {"chain of four: the two-step ties only",
       {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}},
       {{0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}}},
      // A mutual pair closes no loop onto the diagonal.
      {"no loops", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},
      // A missing cell is no tie and stays missing.
      {"missing is no tie", {{0, 1, 1e38}, {0, 0, 1e38}, {0, 0, 0}}, {{0, 1, 1e38}, {0, 0, 1e38}, {0, 0, 0}}},
  };
  for (const tcase& c : cases) {
    const auto n = static_cast<std::int32_t>(c.x.size());
    tsmat x, y;
    x.allocsize(n, n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        x.fput(i, j, c.x[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    ASSERT_TRUE(transitivestep(x, y)) << c.what;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        const double want = c.want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        const double got = static_cast<double>(y.fget(i, j));
        if (want >= 1e37) {
          EXPECT_GE(got, 1e37) << c.what << " " << i << "," << j;
        } else {
          EXPECT_EQ(got, want) << c.what << " " << i << "," << j;
        }
      }
  }
}

TEST(restructure, ProposedNames) {
  EXPECT_EQ(transitivizeoutputname("data/net.##h"), "net-transit");
  EXPECT_EQ(permuteoutputname("data/net.##h"), "data/net-perm");
}

TEST_F(restructurevtrun, TransposeKeepsLabelsAndAsksAgainAfterAFailure) {
  writedataset(
      "wide",
      {{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}, {{0, 0, 0, 0, 1}, {0, 0, 0, 2, 0}, {0, 0, 3, 0, 0}}},
      {"\xC5\x81ukasz", "r2", "r3"}, {"Zo\xC3\xAB", "b", "c", "d", "e"}, {"m1", "m2"});
  result r = runanswers(R"(form TTransposeDlg
set InputFn = wide
press OK

form TTransposeDlg
set InputFn = nosuch
set Output = never
press OK
form TTransposeDlg
press Cancel

form TTransposeDlg
press Cancel
)",
                        {"Transpose1Click", "ranspose1Click", "Transpose1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues t = readdataset("wide-Transp");
  ASSERT_EQ(t.nm, 2);
  EXPECT_EQ(t.nr, 5);
  EXPECT_EQ(t.nc, 3);
  // Labels outside the single-byte code page stay whole.
  EXPECT_EQ(t.rows, (std::vector<std::string>{"Zo\xC3\xAB", "b", "c", "d", "e"}));
  EXPECT_EQ(t.cols, (std::vector<std::string>{"\xC5\x81ukasz", "r2", "r3"}));
  EXPECT_EQ(t.mats, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(t.cells[0],
            (std::vector<std::vector<double>>{{1, 6, 11}, {2, 7, 12}, {3, 8, 13}, {4, 9, 14}, {5, 10, 15}}));
  EXPECT_EQ(t.at(2, 5, 1), 1);
  EXPECT_EQ(t.at(2, 3, 3), 3);
  EXPECT_TRUE(has(logtext(r.out, 1), "Transposed matrix saved as dataset")) << r.out;
  // The missing input: its message, the dialog again, then Cancel.
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch.##h for INPUT.")) << r.out;
  EXPECT_FALSE(exists("never"));
}

TEST_F(restructurevtrun, TransitivizeEndToEnd) {
  writedataset("chain", graph(4, {{1, 2}, {2, 3}, {3, 4}}), {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
  writedataset("wide", {{{0, 1, 1}, {1, 0, 1}}});
  // Valued: read as integers 2, 1, 0 and missing, so 1 -> 2 -> 3 closes
  // 1 -> 3 and 0.4 (0) is no tie; the missing cell stays missing.
  const double miss = static_cast<double>(static_cast<float>(1e38));
  writedataset("valued", {{{0, 1.97, 0, 0}, {0, 0, 0.94, 0}, {0.4, 0, 0, miss}, {0, 0, 1, 0}}});
  result r = runanswers(R"(form TTransitivize
set InputFn = chain
press OK

form TTransitivize
set InputFn = valued
press OK

form TTransitivize
press Cancel

form TTransitivize
set InputFn = wide
press OK
)",
                        {"ransitiviz1Click", "ransitiviz1Click", "ransitiviz1Click", "ransitiviz1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(logtext(r.out, 1), "");  // no log
  // A rectangle is no network: refused, not closed on its square corner.
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.\n")) << r.out;
  EXPECT_FALSE(exists("wide-transit"));
  dsvalues t = readdataset("chain-transit");
  ASSERT_EQ(t.nm, 1);
  EXPECT_EQ(t.cells[0], (std::vector<std::vector<double>>{{0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}}));
  EXPECT_EQ(t.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  // 4 -> 3 -> 1 is no path (x(3,1) reads 0); 2 -> 3 -> 4 neither (missing).
  dsvalues v = readdataset("valued-transit");
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.cells[0], (std::vector<std::vector<double>>{{0, 2, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, miss}, {0, 0, 1, 0}}));
}

TEST_F(restructurevtrun, PermuteRowsColumnsLevelsAndRefusals) {
  writedataset("m", {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}}, {"a", "b", "c"},
               {"x", "y", "z"}, {"one", "two"});
  writedataset("wide", {{{1, 2, 3}, {4, 5, 6}}});
  result r = runanswers(R"A(form TPermuteMatrix
set InputFn = m
set PermFn = 3 1 2
set ApplyTo = Rows
press OK

form TPermuteMatrix
set InputFn = m
set PermFn = 3 1
set ApplyTo = "Rows and columns (square matrices only)"
set OutputFn = both
press OK

form TPermuteMatrix
set InputFn = m
set PermFn = 2
set ApplyTo = "Levels (relations)"
set OutputFn = lev
press OK

form TPermuteMatrix
set InputFn = wide
set PermFn = 2 1
set ApplyTo = "Rows and columns (square matrices only)"
press OK
message OK
set ApplyTo = Columns
set OutputFn = widecols
press OK

form TPermuteMatrix
set InputFn = m
set PermFn = 1 7
set ApplyTo = Rows
set OutputFn = badperm
press OK
set PermFn = abc
press OK
set PermFn = 1.5 2 3
press OK
press Cancel
)A",
                        {"Permute1Click", "Permute1Click", "Permute1Click", "Permute1Click", "Permute1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // An order that names no rows of m: said, the form kept open, nothing saved.
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: Permute: the order \"1 7\" is not a list of rows 1 to 3 of m; nothing was saved."))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Permute: the order \"abc\" is not a list of rows 1 to 3 of m")) << r.out;
  // A fraction first is named as the list's, not read as a dataset "1.5".
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Permute: the order \"1.5 2 3\" is not a list of rows 1 to 3 of m "
                  "(ERROR: The list \"1.5 2 3\" holds 1.5, and a class or code is a whole number.)"))
      << r.out;
  EXPECT_FALSE(exists("badperm"));
  dsvalues rows = readdataset("m-perm");
  ASSERT_EQ(rows.nm, 2);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(rows.cells[0], (std::vector<std::vector<double>>{{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(rows.cells[1][0], (std::vector<double>{70, 80, 90}));
  // Row and column 2 left out: dropped.
  dsvalues both = readdataset("both");
  ASSERT_EQ(both.nm, 2);
  EXPECT_EQ(both.rows, (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(both.cols, (std::vector<std::string>{"z", "x"}));
  EXPECT_EQ(both.cells[0], (std::vector<std::vector<double>>{{9, 7}, {3, 1}}));
  dsvalues lev = readdataset("lev");
  ASSERT_EQ(lev.nm, 1);
  EXPECT_EQ(lev.mats, (std::vector<std::string>{"two"}));
  EXPECT_EQ(lev.at(1, 3, 3), 90);
  EXPECT_TRUE(has(r.out, "=== message Matrix not square.")) << r.out;
  dsvalues cols = readdataset("widecols");
  ASSERT_EQ(cols.nm, 1);
  EXPECT_EQ(cols.cells[0], (std::vector<std::vector<double>>{{2, 1}, {5, 4}}));
}

}  // namespace
}  // namespace vt::test
