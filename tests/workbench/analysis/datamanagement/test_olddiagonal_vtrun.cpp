// Transform > Diagonal > old diagonal procedure: new diagonals from a list
// or a dataset column, the old ones kept, end to end through the driver.
#include <gtest/gtest.h>

#include "core/firstgen/uvector.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xolddiagonal.h"

namespace vt::test {
namespace {

using olddiagonalvtrun = dmvtrun;

std::vector<std::vector<double>> odsquare(std::int32_t n, double base) {
  std::vector<std::vector<double>> m(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = base + i * n + j;
  return m;
}

TEST(olddiagonal, ValuesRepeatToTheDiagonal) {
  evector v;
  ASSERT_TRUE(olddiagonalvalues("1 2", 5, v));
  ASSERT_EQ(v.n, 5);
  for (std::int32_t j = 1; j <= 5; ++j) EXPECT_EQ(v.fget(j), j % 2 == 1 ? 1 : 2) << j;
  ASSERT_TRUE(olddiagonalvalues("0", 3, v));
  EXPECT_EQ(v.n, 3);
  EXPECT_EQ(v.fget(3), 0);
}

TEST_F(olddiagonalvtrun, ListsDatasetColumnsOldValuesAndRepeats) {
  writedataset("m5", {odsquare(5, 1), odsquare(5, 100)}, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"},
               {"one", "two"});
  writedataset("vals", {{{9, 7}, {8, 6}, {7, 5}}});
  writedataset("big", {odsquare(60, 0)});
  result r = runanswers(R"(form TDiagonalDlg
set InputFn = m5
press OK

form TDiagonalDlg
set InputFn = m5
set NewVal = 1 2
set OutputM = alt
set OutputD = altold
press OK

form TDiagonalDlg
set InputFn = m5
set NewVal = nosuchvalues COL 2
set OutputM = fromds
press OK
message OK
form TDiagonalDlg
set NewVal = vals COL 2
press OK

form TDiagonalDlg
set InputFn = big
set NewVal = 3
set OutputM = bignew
press OK

form TDiagonalDlg
press Cancel
)",
                        {"Diagonal1Click", "Diagonal1Click", "Diagonal1Click", "Diagonal1Click", "Diagonal1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The default "0": every diagonal zeroed, the old one kept level by level.
  dsvalues z = readdataset("DiagonalNewMat");
  ASSERT_EQ(z.nm, 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(z.at(k, i, i), 0);
  EXPECT_EQ(z.at(2, 1, 2), 101);
  dsvalues old = readdataset("DiagonalSaveDiag");
  ASSERT_EQ(old.nm, 2);
  EXPECT_EQ(old.nr, 5);
  EXPECT_EQ(old.nc, 1);
  EXPECT_EQ(old.cells[0], (std::vector<std::vector<double>>{{1}, {7}, {13}, {19}, {25}}));
  EXPECT_EQ(old.at(2, 5, 1), 124);
  EXPECT_EQ(old.rows, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  dsvalues alt = readdataset("alt");
  ASSERT_EQ(alt.nm, 2);
  const double want[] = {1, 2, 1, 2, 1};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(alt.at(1, i, i), want[i - 1]) << i;
  EXPECT_TRUE(has(logtext(r.out, 2), "Old diagonal values saved as diagonal matrix in dataset")) << r.out;

  // An unreadable values dataset: the dialog again; column 2 of vals then, repeated: 7 6 5 7 6.
  dsvalues ds = readdataset("fromds");
  ASSERT_EQ(ds.nm, 2);
  const double fromcol[] = {7, 6, 5, 7, 6};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(ds.at(2, i, i), fromcol[i - 1]) << i;

  // 60 nodes: not printed, still saved.
  dsvalues big = readdataset("bignew");
  ASSERT_EQ(big.nm, 1);
  EXPECT_EQ(big.at(1, 60, 60), 3);
  EXPECT_EQ(big.at(1, 60, 59), 3599 - 1);
  std::string biglog;
  for (int n = 1; !logtext(r.out, n).empty(); ++n)
    if (has(logtext(r.out, n), "bignew")) biglog = logtext(r.out, n);
  EXPECT_FALSE(biglog.empty());
  EXPECT_FALSE(has(biglog, "rows, ")) << biglog;
}

}  // namespace
}  // namespace vt::test
