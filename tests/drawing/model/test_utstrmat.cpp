#include <gtest/gtest.h>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "drawing/model/utcelllist.h"
#include "drawing/model/utstrmat.h"

using namespace vt;
using namespace vt::drawing;

namespace {

TEST(Strmat, CellsAsTextAndNumbers) {
  tstrmat m;
  EXPECT_EQ(m.dt, stringdt);
  ASSERT_TRUE(m.alloc(2, 3, true));
  EXPECT_EQ(m.nr, 2);
  EXPECT_EQ(m.nc, 3);
  m.setvalue(1, 1, "abc");
  m.setvalue(1, 2, "2.5");
  m.setvalue(1, 3, "7");
  EXPECT_EQ(m.fget(1, 1), 1E38L);
  EXPECT_EQ(m.fget(1, 2), 2.5L);
  EXPECT_EQ(m.iget(1, 3), 7);
  EXPECT_EQ(m.iget(1, 1), intmissing);
  m.fput(2, 1, 0.5L);
  EXPECT_EQ(m.getvalue(2, 1), "0.5");
  m.iput(2, 2, -4);
  EXPECT_EQ(m.sget(2, 2), "-4");
  m.vput(2, 3, tvariant(std::string("x y")));
  EXPECT_EQ(m.vget(2, 3).tostring(), "x y");
  m.nafill(true);
  EXPECT_EQ(m.getvalue(1, 1), "NA");
  EXPECT_FALSE(m.alloc(-1, 2, true));
  EXPECT_EQ(statuscode, 1);
}

TEST(Strmat, TransposeAndColumns) {
  tstrmat m;
  ASSERT_TRUE(m.alloc(2, 3, true));
  m.rdvn.allocsize(2, true);
  m.rdvn.setvalue(1, "r1");
  m.setvalue(1, 3, "q");
  ASSERT_TRUE(m.transpose());
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.getvalue(3, 1), "q");
  EXPECT_EQ(m.cdvn.getvalue(1), "r1");
  EXPECT_EQ(m.title, "Transpose");
  m.title = "T";
  ASSERT_TRUE(m.transpose());
  EXPECT_EQ(m.title, "Transpose of T");
  tivec v;
  v.allocsize(2, true);
  v.setvalue(1, 5);
  v.setvalue(2, 6);
  EXPECT_TRUE(m.copyvecascol(v, 3));
  EXPECT_EQ(m.getvalue(2, 3), "6");
  EXPECT_FALSE(m.copyvecascol(v, 4));
  v.allocsize(3, true);
  EXPECT_FALSE(m.copyvecascol(v, 1));
}

TEST(Bmat, ZeroIsNoMissingValue) {
  tbmat b;
  EXPECT_EQ(b.dt, bytedt);
  ASSERT_TRUE(b.allocsize(2, 2));
  EXPECT_EQ(b.getvalue(2, 2), 0);
  b.faddtona(1, 2, 2.6L);
  EXPECT_EQ(b.getvalue(1, 2), 3);
  b.faddtona(1, 2, 1.0L);
  EXPECT_EQ(b.getvalue(1, 2), 4);
  b.fput(2, 1, 2.5L);  // rounded, halves to even
  EXPECT_EQ(b.getvalue(2, 1), 2);
  b.vaddtona(2, 1, tvariant(std::int32_t{5}));
  EXPECT_EQ(b.iget(2, 1), 7);
  EXPECT_EQ(b.count(1), 0);
  ASSERT_TRUE(b.transpose());
  EXPECT_EQ(b.getvalue(2, 1), 4);
  b.nafill(true);
  EXPECT_EQ(b.getvalue(2, 1), 0);
}

TEST(CellList, SortedByValueEachCellKeepingItsPlace) {
  tCellList c;
  c.allocate(3, true);
  c.addcell(1, 2, 3.0f);
  c.addcell(4, 5, 1.0f);
  c.addcell(6, 7, 2.0f);
  EXPECT_EQ(c.addcell(8, 9, 0.5f), 4);  // grows past the room asked for
  c.sort('A');
  EXPECT_EQ(c.at(1).r, 8);
  EXPECT_EQ(c.at(2).r, 4);
  EXPECT_EQ(c.at(2).c, 5);
  EXPECT_EQ(c.at(3).v, 2.0f);
  EXPECT_EQ(c.at(3).c, 7);
  EXPECT_EQ(c.at(4).r, 1);
  c.sort('D');
  EXPECT_EQ(c.at(1).v, 3.0f);
  c.allocate(0, false);
  EXPECT_EQ(c.n, 0);
}

TEST(KeyList, PatternsIgnoringCase) {
  tkeylist k(false);
  k.add(".##h|.##d");
  k.add(".vna");
  k.add("@.net");
  EXPECT_EQ(k.findkey(".VNA"), 1);
  EXPECT_EQ(k.findkey(""), 0);
  EXPECT_EQ(k.findkey(".##D"), 0);
  EXPECT_EQ(k.findkey(".NET"), 2);
  EXPECT_EQ(k.findkey(".network"), -1);
  EXPECT_EQ(k.findkey(".txt"), -1);
}

}  // namespace
