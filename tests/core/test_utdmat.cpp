/*
 * Tests the matrix that stores its cells as doubles: sizes, missing values, transposing, and
 * reading and writing its body in several datatypes. Values such as 1/3 run through the tests
 * because a detour through single precision would change them. Bodies are checked byte by byte
 * first, then whole datasets are saved and loaded by name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/general/ucommon.h"
#include "core/matrices/utdmat.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
#include "tests/core/corefixture.h"

using namespace vt;
using test::bytes;

namespace {

class Tdmat : public test::corefiletest {
 protected:
  Tdmat() : corefiletest("vt_tdmat", false) {}
};

// Copies each double's bytes in the machine's own order, giving the expected body without a cast
// between pointer types.
bytes doublesof(std::initializer_list<double> v) {
  bytes b;
  for (double x : v) {
    unsigned char p[8];
    std::memcpy(p, &x, 8);
    b.insert(b.end(), p, p + 8);
  }
  return b;
}

}  // namespace

TEST_F(Tdmat, SizesMissingValuesAndRounding) {
  tdmat m;
  ASSERT_TRUE(m.allocsize(4, 3));
  EXPECT_EQ(m.allocnr, 4);
  EXPECT_EQ(m.allocnc, 3);
  EXPECT_EQ(m.allocnm, 1);
  EXPECT_EQ(m.nm, 1);
  EXPECT_EQ(m.dt, doubledt);
  // Unlike the integer matrix, whose nafill(false) keeps the diagonal.
  m.nafill(false);
  EXPECT_TRUE(m.isna(1, 1));  // the diagonal too
  m.setdouble(2, 2, 1E36);
  EXPECT_FALSE(m.isna(2, 2));
  m.setdouble(1, 2, 0.1);
  // 0.1 has no exact binary form, so the single and the double differ; getvalue narrows while
  // getdouble returns the stored cell.
  EXPECT_EQ(m.getvalue(1, 2), 0.1f);
  EXPECT_EQ(m.getdouble(1, 2), 0.1);
  m.setdouble(1, 3, 2.5);
  EXPECT_EQ(m.iget(1, 3), 2);  // halves to even
  m.faddtona(1, 1, 3);         // a missing cell takes the value
  EXPECT_EQ(m.getdouble(1, 1), 3);
  m.faddtona(1, 1, 0.5);
  EXPECT_EQ(m.getdouble(1, 1), 3.5);
  m.zerofill(false);
  EXPECT_EQ(m.getdouble(1, 1), 0);
}

TEST_F(Tdmat, TransposeKeepsFullPrecision) {
  tdmat m;
  m.allocsize(2, 3);
  m.setdouble(1, 2, 1.0 / 3.0);
  m.setdouble(2, 3, 7);
  test::setlabels(m.rdvn, {"a", "b"});
  ASSERT_TRUE(m.transpose());
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.getdouble(2, 1), 1.0 / 3.0);
  EXPECT_EQ(m.getdouble(3, 2), 7);
  EXPECT_EQ(m.cdvn.lget(2), "b");

  tdmat t;
  t.title = "X";
  ASSERT_TRUE(t.transposeof(m));
  EXPECT_EQ(t.nr, 2);
  EXPECT_EQ(t.getdouble(1, 2), 1.0 / 3.0);
  // The title is built from what t itself was called before the call, not from m's title.
  EXPECT_EQ(t.title, "Transpose of X");

  tsvec v;
  v.allocsize(2);
  v.setvalue(1, 5);
  // Here 0 means success and 1 failure, the reverse of the integer matrix's copyvecascol. Column 4
  // fails because t has three columns.
  EXPECT_EQ(t.copyvecascol(v, 3), 0);
  EXPECT_EQ(t.getdouble(1, 3), 5);
  EXPECT_EQ(t.copyvecascol(v, 4), 1);
  tsvec r, c;
  r.allocsize(2);
  c.allocsize(3);
  t.getmarginals(r, c);
  EXPECT_FLOAT_EQ(r.getvalue(1), static_cast<float>(1.0 / 3.0 + 5));
  // Column 3 held 7 in its second row. Copying v replaced it with v's unset second value, which
  // counts as 0, so the sum is 5 + 0.
  EXPECT_EQ(c.getvalue(3), 5);
}

TEST_F(Tdmat, DoubleBodiesRoundTripEightBytesPerCell) {
  tdmat m;
  m.allocsize(1, 2);
  m.setdouble(1, 1, 1.0 / 3.0);
  m.setdouble(1, 2, -2);
  EXPECT_EQ(body(m, nodt), doublesof({1.0 / 3.0, -2}));  // no datatype: double
  tdmat back;
  // The body carries no dimensions, so the size must be set before loading.
  back.nr = 1;
  back.nc = 2;
  ASSERT_TRUE(loadfrom(back, doublesof({1.0 / 3.0, -2}), doubledt));
  EXPECT_EQ(back.getdouble(1, 1), 1.0 / 3.0);
  EXPECT_EQ(back.getdouble(1, 2), -2);
  // Integer, single and node-list bodies.
  m.setdouble(1, 1, 300);
  // Only the low eight bits are kept: 300 - 256 = 44, and -2 becomes 254.
  EXPECT_EQ(body(m, bytedt), (bytes{44, 254}));
  EXPECT_EQ(body(m, singledt).size(), 8u);
  const bytes nl{1, 0, 0, 0, 1, 0, 0, 0};  // one cell above 0, in column 1
  EXPECT_EQ(body(m, nodelistdt), nl);
  // The selected part has no double writer.
  std::string fn = dir.file("dsl.bin");
  ufile f;
  ASSERT_EQ(f.open(fn, 'W'), 0);
  f.dt = doubledt;
  EXPECT_FALSE(m.savematdsl(f));
  EXPECT_EQ(statuscode, 1);
}

TEST_F(Tdmat, UnreadableOrShortBodiesFailTheLoad) {
  tdmat m;
  m.nr = 1;
  m.nc = 3;
  // Three bytes would do for three one-byte cells, so it is the datatype that is refused. The next
  // load is too short: 16 bytes where three doubles need 24.
  EXPECT_THROW(loadfrom(m, bytes{1, 2, 3}, booleandt), einouterror);
  EXPECT_THROW(loadfrom(m, doublesof({1, 2}), doubledt), einouterror);
  tdmat big;
  big.nr = 1000000;
  big.nc = 1000000;
  // A million by a million doubles would take 8 terabytes. The load must fail before allocating,
  // which the zero allocnr confirms.
  EXPECT_THROW(loadfrom(big, doublesof({1}), doubledt), einouterror);
  EXPECT_EQ(big.allocnr, 0);
}

TEST_F(Tdmat, DatasetsThroughTheBinding) {
  tdmatds m;
  m.allocsize(2, 2);
  m.setdouble(1, 1, 1.0 / 3.0);
  m.setdouble(2, 2, 4);
  m.title = "doubles";
  // The datatype is given explicitly, since 1/3 would not survive being saved as a single.
  ASSERT_TRUE(m.save(ds("d"), doubledt));
  tdmatds back;
  ASSERT_TRUE(back.load(ds("d")));
  EXPECT_EQ(back.getdouble(1, 1), 1.0 / 3.0);
  EXPECT_EQ(back.title, "doubles");
  // A single-precision dataset loads too.
  tsmatds s;
  s.allocsize(1, 1);
  s.setvalue(1, 1, 0.5f);
  ASSERT_TRUE(s.save(ds("s")));
  ASSERT_TRUE(back.load(ds("s")));
  EXPECT_EQ(back.nr, 1);
  // 0.5 is exact in single precision, so plain equality holds. back was 2 by 2 before, so this
  // load also has to replace its size.
  EXPECT_EQ(back.getdouble(1, 1), 0.5);
}
