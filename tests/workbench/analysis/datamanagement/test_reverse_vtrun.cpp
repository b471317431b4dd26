// Transform > Reverse: each matrix turned around within its own range,
// checked on matrices worked by hand, then end to end through the driver.
#include <gtest/gtest.h>

#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_reverse.h"

namespace vt::test {
namespace {

const double rmiss = 1e38;

TEST(reverse, RangeDiagonalsAndMissingCells) {
  struct rcase {
    const char* what;
    bool includediagonal;
    std::int32_t ydiagonals;
    std::vector<std::vector<double>> x, want;
  };
  const std::vector<rcase> cases = {
      {"1 to 5 become 5 to 1", false, 2, {{1, 2, 3, 4, 5}}, {{5, 4, 3, 2, 1}}},
      {"-3 and -1 swap", false, 2, {{-3, -1}}, {{-1, -3}}},
      // Range 1..6 from the off-diagonal cells; the diagonal reversed with it: 7 - 100.
      {"ignored diagonal of 100",
       false,
       2,
       {{100, 1, 2}, {3, 100, 4}, {5, 6, 100}},
       {{-93, 6, 5}, {4, -93, 3}, {2, 1, -93}}},
      {"included diagonal of 100",
       true,
       2,
       {{100, 1, 2}, {3, 100, 4}, {5, 6, 100}},
       {{1, 100, 99}, {98, 1, 97}, {96, 95, 1}}},
      // Rectangular: every cell counts (range 1..5, 6 - x), yet (1,1) and (2,2) are zeroed.
      {"rectangular, diagonal zeroed", false, 0, {{1, 2, 3}, {4, 5, rmiss}}, {{0, 4, 3}, {2, 0, rmiss}}},
      {"missing diagonal and cells", false, 1, {{0, 1}, {rmiss, 7}}, {{rmiss, 1}, {rmiss, rmiss}}},
  };
  for (const rcase& c : cases) {
    const auto nr = static_cast<std::int32_t>(c.x.size()), nc = static_cast<std::int32_t>(c.x[0].size());
    tsmat x;
    x.allocsize(nr, nc);
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        x.fput(i, j, c.x[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    reversevalues(x, c.includediagonal, c.ydiagonals);
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        const double want = c.want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        const double got = static_cast<double>(x.fget(i, j));
        if (want >= 1e37) {
          EXPECT_GE(got, 1e37) << c.what << " " << i << "," << j;
        } else {
          EXPECT_EQ(got, want) << c.what << " " << i << "," << j;
        }
      }
  }
}

using reversevtrun = dmvtrun;

TEST_F(reversevtrun, EachLevelItsOwnRangeAndAnUnreadableInput) {
  writedataset("sim", {{{0, 1, 2}, {3, 0, 4}, {5, 6, 0}}, {{0, 10, 20}, {10, 0, 30}, {20, 30, 0}}}, {}, {}, {"a", "b"});
  result r = runanswers(R"(form TReverseValues
set InputFn = nosuch
press OK
message OK
set InputFn = sim
set yDiagonals = "Set to zero"
press OK

form TReverseValues
press Cancel
)",
                        {"Reverse1Click", "Reverse1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The unreadable input keeps the form open and writes no log.
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to open file nosuch.##h for INPUT.")) << r.out;
  EXPECT_FALSE(exists("nosuch-Rev"));
  EXPECT_EQ(logtext(r.out, 2), "");
  dsvalues y = readdataset("sim-Rev");
  ASSERT_EQ(y.nm, 2);
  EXPECT_EQ(y.cells[0], (std::vector<std::vector<double>>{{0, 6, 5}, {4, 0, 3}, {2, 1, 0}}));
  EXPECT_EQ(y.cells[1], (std::vector<std::vector<double>>{{0, 30, 20}, {30, 0, 10}, {20, 10, 0}}));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "REVERSE MATRIX VALUES")) << log;
  EXPECT_TRUE(has(log, "Diagonals of input (X) matrix:          Ignore diagonals")) << log;
  EXPECT_TRUE(has(log, "Diagonals of output (Y) matrix:         Set to zero")) << log;
}

}  // namespace
}  // namespace vt::test
