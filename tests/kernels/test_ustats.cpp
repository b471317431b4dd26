#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/stats/ustats.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

constexpr double nareal = 1E38;

void fill(smatrix& m, std::int32_t nr, std::int32_t nc, std::initializer_list<float> v) {
  ASSERT_EQ(m.allocsize(nr, nc), 0);
  auto it = v.begin();
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(i, j, *it++);
}

}  // namespace

TEST(Uestimator, TwoThreeAndNoValues) {
  uestimator u;
  u.addcase(1);
  u.addcase(3);
  u.calc();
  EXPECT_EQ(u.mean, 2);
  EXPECT_EQ(u.variance, 1);
  EXPECT_EQ(u.stddev, 1);
  // The sample variance from two cases on: 2 / (2 - 1).
  EXPECT_EQ(u.estvar, 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(u.estsd), std::sqrt(2.0));

  u.clear();
  for (double x : {1.0, 2.0, 6.0, 1E38}) u.addcase(x);
  u.calc();
  EXPECT_EQ(u.n, 3);
  EXPECT_EQ(u.nmiss, 1);
  EXPECT_EQ(u.tot, 9);
  EXPECT_EQ(u.ssq, 41);
  EXPECT_NEAR(static_cast<double>(u.mcssq), 14, 1E-15);
  EXPECT_NEAR(static_cast<double>(u.variance), 14.0 / 3, 1E-15);
  EXPECT_NEAR(static_cast<double>(u.estvar), 7, 1E-15);
  EXPECT_NEAR(static_cast<double>(u.nrm), std::sqrt(41.0), 1E-15);
  EXPECT_EQ(u.min, 1);
  EXPECT_EQ(u.max, 6);
  EXPECT_FALSE(u.binary);

  u.clear();
  u.addcase(5E37);
  u.calc();
  EXPECT_EQ(u.n, 0);
  EXPECT_EQ(u.nmiss, 1);
  for (extended f : {u.mean, u.stddev, u.tot, u.variance, u.ssq, u.mcssq, u.nrm, u.min, u.max, u.estsd, u.estvar})
    EXPECT_EQ(f, 1E38L);

  // One case: population variance 0, no deviation and no sample form.
  u.clear();
  u.addcase(0);
  u.addcase(1E38);
  u.calc();
  EXPECT_EQ(u.variance, 0);
  EXPECT_EQ(u.stddev, 0);
  EXPECT_EQ(u.estvar, 0);
  EXPECT_TRUE(u.binary);
}

TEST(Bestimator, FullSetOnHandWorkedPairs) {
  bestimator b;
  b.addcase(1, 2);
  b.addcase(2, 4);
  b.addcase(3, 7);
  b.addcase(1E38, 1);
  b.calc();
  EXPECT_EQ(b.n, 3);
  EXPECT_EQ(b.nmiss, 1);
  // cov 5/3, variances 2/3 and 38/9.
  EXPECT_NEAR(static_cast<double>(b.cov), 5.0 / 3, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.vx), 2.0 / 3, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.vy), 38.0 / 9, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.corr), (5.0 / 3) / std::sqrt(2.0 / 3 * 38.0 / 9), 1E-15);
  EXPECT_NEAR(static_cast<double>(b.euc), std::sqrt(21.0), 1E-15);
  EXPECT_NEAR(static_cast<double>(b.absdiff), 7.0 / 3, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.identity), 62.0 / 83, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.chisq), 0.5 + 1 + 16.0 / 7, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.gsq), 2 * (std::log(0.5) + 2 * std::log(0.5) + 3 * std::log(3.0 / 7)), 1E-14);
  EXPECT_EQ(b.sumx, 6);
  EXPECT_EQ(b.sumy, 13);

  // The light pair gives the same correlation.
  bestimator r;
  r.addrcase(1, 2);
  r.addrcase(2, 4);
  r.addrcase(3, 7);
  r.addrcase(2, 5E37);
  r.rcalc();
  EXPECT_EQ(r.n, 3);
  EXPECT_EQ(r.nmiss, 0);  // skipped, not counted
  EXPECT_NEAR(static_cast<double>(r.corr), static_cast<double>(b.corr), 1E-15);
}

TEST(Bestimator, DegenerateData) {
  bestimator b;
  for (double y : {1.0, 2.0, 4.0}) b.addcase(2, y);
  b.calc();
  EXPECT_EQ(b.corr, 1E38L);  // constant x
  EXPECT_NEAR(static_cast<double>(b.euc), std::sqrt(5.0), 1E-15);
  EXPECT_NEAR(static_cast<double>(b.absdiff), 1, 1E-15);
  EXPECT_NEAR(static_cast<double>(b.identity), 2 * 14.0 / (12 + 21), 1E-15);
  EXPECT_NEAR(static_cast<double>(b.chisq), 1 + 0 + 1, 1E-15);

  b.clear();
  b.addcase(1, 0);
  EXPECT_EQ(b.chisq, 0);
  EXPECT_EQ(b.gsq, 0);
  b.addcase(0, 2);
  EXPECT_EQ(b.chisq, 2);
  EXPECT_EQ(b.gsq, 0);

  b.clear();
  b.calc();
  EXPECT_EQ(b.corr, 1E37L);
  b.clear();
  b.rcalc();
  EXPECT_EQ(b.corr, 1E38L);
  b.clear();
  for (double x : {1.0, 1.0, 1.0}) b.addrcase(x, x + 1);
  b.rcalc();
  EXPECT_EQ(b.corr, 1E38L);
}

TEST(StatTables, ColumnsRowsAndCells) {
  smatrix sq;
  fill(sq, 3, 3, {9, 1, 2, 3, 9, 4, 5, 6, 9});
  sq.cdvn.allocsize(3);
  sq.cdvn.lput(1, "A");
  sq.cdvn.lput(2, "B");
  sq.cdvn.lput(3, "C");
  smatrix out;
  ASSERT_EQ(colstats(sq, out, false), 0);
  EXPECT_EQ(out.title, "Descriptive Statistics");
  ASSERT_EQ(out.nr, 11);
  ASSERT_EQ(out.nc, 3);
  EXPECT_EQ(out.rdvn.lget(1), "Mean");
  EXPECT_EQ(out.rdvn.lget(11), "N Missing");
  EXPECT_EQ(out.cdvn.lget(2), "B");
  // Column 1 without its diagonal: 3, 5.
  const float col1[11] = {4, 1, 8, 1, 34, 2, std::sqrt(34.0f), 3, 5, 2, 0};
  for (std::int32_t k = 1; k <= 11; ++k) EXPECT_FLOAT_EQ(out.getvalue(k, 1), col1[k - 1]) << k;

  // With the diagonal, column 1 is 9, 3, 5.
  smatrix withdiag;
  withdiag.title = "Own";
  ASSERT_EQ(colstats(sq, withdiag, true), 0);
  EXPECT_EQ(withdiag.title, "Own");
  EXPECT_FLOAT_EQ(withdiag.getvalue(3, 1), 17);
  EXPECT_FLOAT_EQ(withdiag.getvalue(10, 1), 3);

  // A 3 x 4 matrix is not square: every cell counts; an empty column shows 1E38.
  smatrix rect;
  fill(rect, 3, 4, {1, 2, 3, 1E38f, 4, 5, 6, 1E38f, 7, 8, 9, 1E38f});
  ASSERT_EQ(colstats(rect, out, false), 0);
  EXPECT_FLOAT_EQ(out.getvalue(1, 1), 4);
  EXPECT_FLOAT_EQ(out.getvalue(10, 1), 3);
  for (std::int32_t k = 1; k <= 9; ++k) EXPECT_FLOAT_EQ(out.getvalue(k, 4), 1E38f) << k;
  EXPECT_FLOAT_EQ(out.getvalue(10, 4), 0);
  EXPECT_FLOAT_EQ(out.getvalue(11, 4), 3);

  smatrix rows;
  ASSERT_EQ(rowstats(sq, rows, false), 0);
  ASSERT_EQ(rows.nr, 3);
  ASSERT_EQ(rows.nc, 11);
  EXPECT_EQ(rows.cdvn.lget(2), "Std Dev");
  EXPECT_FLOAT_EQ(rows.getvalue(2, 1), 3.5f);  // row 2 without its diagonal: 3, 4
  EXPECT_FLOAT_EQ(rows.getvalue(2, 2), 0.5f);

  smatrix cells;
  ASSERT_EQ(cellstats(sq, cells, false), 0);
  ASSERT_EQ(cells.nr, 11);
  ASSERT_EQ(cells.nc, 1);
  EXPECT_FLOAT_EQ(cells.getvalue(1, 1), 3.5f);  // 1..6
  EXPECT_FLOAT_EQ(cells.getvalue(4, 1), 35.0f / 12);
  EXPECT_FLOAT_EQ(cells.getvalue(10, 1), 6);
}

TEST(StatTables, DeviationsOfColumnsAndVectors) {
  smatrix m;
  fill(m, 2, 2, {7, 1, 3, 7});
  evector sd;
  ASSERT_EQ(colstddevs(sd, m, true), 0);
  ASSERT_EQ(sd.n, 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(sd[1]), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(sd[2]), 3);
  ASSERT_EQ(colstddevs(sd, m, false), 0);
  EXPECT_EQ(sd[1], 0);  // one value left

  svector v;
  ASSERT_EQ(v.allocsize(4), 0);
  v[1] = 2;
  v[2] = 4;
  v[3] = 1E38f;
  v[4] = 6;
  double s = -1;
  vectorstddev(s, v);
  EXPECT_NEAR(s, std::sqrt(8.0 / 3), 1E-12);
}

TEST(StatTables, ColumnCorrelationsByListPosition) {
  smatrix d;
  // Column 3 = 2 x column 1 + 1; column 2 against column 1 is negative.
  fill(d, 4, 4, {1, 4, 3, 0, 2, 3, 5, 0, 3, 1, 7, 0, 4, 2, 9, 0});
  dslvector cols;
  ASSERT_EQ(cols.allocsize(2), 0);
  cols[1] = 3;
  cols[2] = 1;
  smatrix out;
  ASSERT_EQ(columncorrelations(d, out, cols), 0);
  ASSERT_EQ(out.nr, 4);
  ASSERT_EQ(out.nc, 4);
  EXPECT_FLOAT_EQ(out.getvalue(1, 1), 1);
  EXPECT_FLOAT_EQ(out.getvalue(2, 2), 1);
  EXPECT_FLOAT_EQ(out.getvalue(2, 1), 1);
  EXPECT_FLOAT_EQ(out.getvalue(1, 2), 1);
  EXPECT_FLOAT_EQ(out.getvalue(3, 3), 0);  // outside the listed block

  // Every column; column 4 is constant: 1E38 against the others.
  dslvector all;
  smatrix full;
  ASSERT_EQ(columncorrelations(d, full, all), 0);
  ASSERT_EQ(all.n, 4);
  // Columns 1 and 2: x = 1..4, y = 4, 3, 1, 2: r = -0.8.
  EXPECT_NEAR(full.getvalue(2, 1), -0.8, 1E-6);
  EXPECT_FLOAT_EQ(full.getvalue(4, 1), 1E38f);
  EXPECT_FLOAT_EQ(full.getvalue(4, 4), 1);

  dslvector bad;
  ASSERT_EQ(bad.allocsize(2), 0);
  bad[1] = 1;
  bad[2] = 5;
  smatrix untouched;
  EXPECT_EQ(columncorrelations(d, untouched, bad), 1);
  EXPECT_FALSE(untouched.hasval());
}

TEST(StatTables, SaveVectorAsDataset) {
  resetsettings();
  vt::test::tempfolder dir("vtstats");
  svector v;
  ASSERT_EQ(v.allocsize(3), 0);
  v[1] = 1.5f;
  v[2] = -2;
  v[3] = 4;
  lvector labels;
  ASSERT_EQ(labels.allocsize(3), 0);
  labels.lput(1, "a");
  labels.lput(2, "b");
  labels.lput(3, "c");
  const std::string name = dir.file("vec");
  ASSERT_EQ(savevectords(name, v, singledt, "c", labels, "Value", "Scores"), 0);
  smatrix back;
  ASSERT_EQ(back.load(name), 0);
  ASSERT_EQ(back.nr, 3);
  ASSERT_EQ(back.nc, 1);
  EXPECT_EQ(back.title, "Scores");
  EXPECT_EQ(back.rdvn.lget(2), "b");
  EXPECT_EQ(back.cdvn.lget(1), "Value");
  EXPECT_FLOAT_EQ(back.getvalue(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(back.getvalue(2, 1), -2);

  // One row, stored as whole numbers.
  ASSERT_EQ(savevectords(dir.file("row"), v, smallintdt, "R", labels, "Only", "Row"), 0);
  datatype dt = nodt;
  ASSERT_EQ(peekdatatype(dir.file("row"), dt), 0);
  EXPECT_EQ(dt, smallintdt);
  smatrix row;
  ASSERT_EQ(row.load(dir.file("row")), 0);
  ASSERT_EQ(row.nr, 1);
  ASSERT_EQ(row.nc, 3);
  EXPECT_EQ(row.cdvn.lget(3), "c");
  EXPECT_EQ(row.rdvn.lget(1), "Only");
  EXPECT_FLOAT_EQ(row.getvalue(1, 2), -2);

  // The same values give the same files.
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(savevectords(dir.file("again"), v, singledt, "c", labels, "Value", "Scores"), 0);
  EXPECT_EQ(bytes(dir.file("again.##d")), bytes(name + ".##d"));
  EXPECT_EQ(bytes(dir.file("again.##h")).size(), bytes(name + ".##h").size());
}
