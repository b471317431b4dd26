#include <gtest/gtest.h>

#include <vector>

#include "core/matrices/utsmat.h"
#include "kernels/graphs/utedgelist.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "tests/kernels/graphs.h"

using namespace vt;
using test::listof;
using test::valuesof;
using v32 = std::vector<std::int32_t>;

namespace {

std::size_t rowlength(const tadjlist& g, std::int32_t i) { return g.cell[static_cast<std::size_t>(i)].size(); }

TEST(Efficientadjlist, RowAndTableGrowth) {
  tefficientadjlist g;
  ASSERT_TRUE(g.allocsize(20, 20));
  EXPECT_EQ(g.allocnc, -1);
  EXPECT_EQ(rowlength(g, 1), 10u);
  for (std::int32_t a = 1; a <= 9; ++a) g.addarc(1, a);
  EXPECT_EQ(rowlength(g, 1), 10u);  // nine alters fit a new row
  g.addarc(1, 10);
  EXPECT_EQ(rowlength(g, 1), 21u);  // count 9 + alterinc 10 + 2
  EXPECT_EQ(g.nalter(1), 10);

  g.addarc(25, 3);  // beyond the table: rows up to 25 + egoinc exist
  EXPECT_EQ(g.cell.size(), 36u);
  EXPECT_EQ(g.allocnr, 35);
  EXPECT_EQ(rowlength(g, 30), 11u);
  EXPECT_EQ(g.nalter(35), 0);
  EXPECT_EQ(listof(g, 25), (v32{3}));

  g.removearc(25, 3);  // the only alter: the row shrinks to its count
  EXPECT_EQ(rowlength(g, 25), 1u);
  EXPECT_EQ(g.nalter(25), 0);
  g.addarc(25, 4);  // and regrows
  EXPECT_EQ(listof(g, 25), (v32{4}));

  g.qaddarc(2, 5);
  EXPECT_EQ(rowlength(g, 2), 2u);
  g.addarc(2, 6);  // a qaddarc row may still take addarc
  EXPECT_EQ(listof(g, 2), (v32{5, 6}));
}

TEST(Efficientadjlist, ClearZerofillAndCopies) {
  tefficientadjlist g;
  ASSERT_TRUE(g.allocsize(3, 3));
  for (std::int32_t a = 1; a <= 12; ++a) g.addarc(1, a % 3 + 1);
  const std::size_t len = rowlength(g, 1);
  g.Clear();
  EXPECT_EQ(g.nalter(1), 0);
  EXPECT_EQ(rowlength(g, 1), len);  // lengths kept
  g.addarc(1, 2);
  g.addarc(3, 1);
  g.zerofill(true);
  EXPECT_EQ(rowlength(g, 1), 1u);
  EXPECT_EQ(g.nalter(3), 0);

  tadjlist a;
  test::build(a, 3, {{1, 3}, {3, 2}, {3, 1}}, false);
  g.addarc(2, 2);
  g.Copyvalues(a);
  EXPECT_EQ(g.nalter(2), 0);
  EXPECT_EQ(listof(g, 3), (v32{2, 1}));
  EXPECT_EQ(g.countties(), 3);
}

TEST(Efficientadjlist, DistancesOfTheSearches) {
  // 1 -> 2, 2 -> 3, 1 -> 3 in that order: the direct arc is found after the detour.
  tefficientadjlist g;
  test::build(g, 3, {{1, 2}, {2, 3}, {1, 3}}, false);
  EXPECT_EQ(g.getdistance(1, 3), 1);
  EXPECT_EQ(g.getdistbetween(1, 3), 1);
  EXPECT_EQ(g.getdistbetween(2, 2), 0);
  EXPECT_EQ(g.getdistbetween(3, 1), 3);

  tefficientadjlist iso;
  test::build(iso, 4, {{2, 3}}, false);
  tivec d;
  iso.getdistfrom(1, d);
  EXPECT_EQ(valuesof(d), (v32{0, 4, 4, 4}));
  tsmat all;
  iso.getdistances(all);
  EXPECT_EQ(all.getvalue(2, 3), 1.0f);
  EXPECT_EQ(all.getvalue(3, 2), 4.0f);
  EXPECT_EQ(all.getvalue(4, 4), 0.0f);
}

TEST(Edgelist, AddAndClear) {
  tedgelist e;
  ASSERT_TRUE(e.allocate(3, true));
  e.addtie(1, 2, 0.1);
  e.addtie(2, 3, 1.0 / 3);
  e.addtie(3, 1, 1E10);
  EXPECT_EQ(e.n, 3);
  EXPECT_EQ(e.getvalue(1), static_cast<double>(0.1f));  // rounded to single
  EXPECT_EQ(e.getvalue(2), static_cast<double>(1.0f / 3));
  EXPECT_EQ(valuesof(e.id), (v32{1, 2, 3}));
  EXPECT_EQ(valuesof(e.jd), (v32{2, 3, 1}));
  e.clear();
  e.addtie(5, 6, 2);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.id.getvalue(1), 5);
  EXPECT_EQ(e.jd.getvalue(1), 6);
  EXPECT_EQ(e.getvalue(1), 2.0);
  e.dealloc();
  EXPECT_EQ(e.getallocn(), -1);
  EXPECT_EQ(e.id.getallocn(), -1);
}

}  // namespace
