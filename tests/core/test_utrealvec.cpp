#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/general/uconverterror.h"
#include "core/datasets/ufile.h"
#include "core/vectors/eigensign.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utevec.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utsvec.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

using test::NA;
using test::values;

using reals = std::vector<extended>;

template <class V>
V makereals(const reals& x) {
  V v;
  v.allocsize(static_cast<std::int32_t>(x.size()), true);
  for (std::int32_t i = 1; i <= v.n; ++i) v.fput(i, x[i - 1], 0);
  return v;
}

// x as the single and the double vector hold it.
extended sgl(extended x) { return static_cast<float>(x); }
extended dbl(extended x) { return static_cast<double>(x); }
// x rounded into the cells of kind V.
template <class V>
extended held(extended x) {
  return static_cast<typename decltype(V::cell)::value_type>(x);
}

// Within tol at extended precision (EXPECT_NEAR works in double).
::testing::AssertionResult nearx(extended a, extended b, extended tol) {
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.21Lg differs from %.21Lg", a, b);
  return ::testing::AssertionFailure() << buf;
}

template <class V>
class RealKinds : public ::testing::Test {};
using kinds = ::testing::Types<tsvec, tdvec, tevec>;
TYPED_TEST_SUITE(RealKinds, kinds);

}  // namespace

TYPED_TEST(RealKinds, DefaultsAndStorage) {
  TypeParam v;
  EXPECT_EQ(v.n, 0);
  EXPECT_EQ(v.getallocn(), -1);
  EXPECT_FALSE(v.hasval(0));
  EXPECT_EQ(v.missingvalue.kind(), varkind::real);
  EXPECT_EQ(v.missingvalue.toextended(), NA);

  ASSERT_TRUE(v.allocsize(3));
  v.fput(1, 1, 0);
  v.fput(2, 2, 0);
  v.fput(3, 3, 0);
  EXPECT_TRUE(v.hasval(3));
  EXPECT_FALSE(v.hasval(4));
  // Growing keeps the values and the new cells start at 0.
  ASSERT_TRUE(v.reallocate(5, true));
  EXPECT_EQ(v.getallocn(), 5);
  EXPECT_EQ(v.fget(3), 3);
  EXPECT_EQ(v.fget(5), 0);
  // A count of 0 or less does not free the array, unlike allocate.
  v.setallocn(0);
  EXPECT_EQ(v.getallocn(), 5);
  ASSERT_TRUE(v.allocate(0, false));
  EXPECT_EQ(v.getallocn(), -1);
  v.allocsize(2);
  v.dealloc();
  EXPECT_EQ(v.n, 0);
  EXPECT_EQ(v.getallocn(), -1);
}

TYPED_TEST(RealKinds, AppendGrowsByOneCell) {
  TypeParam v;
  EXPECT_EQ(v.append(tvariant(2.5)), 1);
  EXPECT_EQ(v.n, 1);
  EXPECT_EQ(v.getallocn(), 1);
  v.append(tvariant("7"));
  v.append(tvariant(std::int32_t{-1}));
  EXPECT_EQ(v.getallocn(), 3);
  EXPECT_EQ(values(v), (reals{2.5, 7, -1}));
  // A variant that is no number raises and leaves the vector as it was.
  EXPECT_THROW(v.append(tvariant("x")), evarianterror);
  EXPECT_EQ(v.n, 3);
  EXPECT_THROW(v.vput(1, tvariant("x")), evarianterror);
  EXPECT_THROW(v.lookup(tvariant("x")), evarianterror);
  // Spare capacity is used before growing.
  v.allocate(10, false);
  v.append(tvariant(4));
  EXPECT_EQ(v.getallocn(), 10);
  EXPECT_EQ(v.n, 4);
}

TYPED_TEST(RealKinds, IntegerReadsRoundHalvesToEvenAndNeverWrap) {
  TypeParam v = makereals<TypeParam>({2.5, 3.5, -2.5, 1.25, NA, 3E9, -3E9});
  EXPECT_EQ(v.iget(1), 2);
  EXPECT_EQ(v.iget(2), 4);
  EXPECT_EQ(v.iget(3), -2);
  EXPECT_EQ(v.iget(4), 1);
  EXPECT_EQ(v.iget(5), intmissing);
  EXPECT_EQ(v.iget(6), intmissing);
  EXPECT_EQ(v.iget(7), std::numeric_limits<std::int32_t>::min());
  v.iput(1, -7, 99);
  EXPECT_EQ(v.fget(1), -7);
}

TYPED_TEST(RealKinds, TextWithFallback) {
  TypeParam v;
  v.allocsize(1);
  struct row {
    const char* s;
    const char* e;
    extended want;
  };
  for (const row& r : {row{"2.5", "0", 2.5}, row{" -4E2", "0", -400}, row{"abc", "0", 0}, row{"abc", "0.75", 0.75},
                       row{"NA", "0", NA}, row{"?", "0", NA}}) {
    v.sput(1, r.s, r.e);
    EXPECT_EQ(v.fget(1), held<TypeParam>(r.want)) << r.s;
  }
  // No fallback left: the conversion error of the fallback text.
  EXPECT_THROW(v.sput(1, "abc", "xyz"), econverterror);
  // labelput stores what a label converts to, "0" when it is no number.
  v.labelput(3, "1.5");
  v.labelput(2, "row");
  EXPECT_EQ(v.n, 3);
  EXPECT_EQ(values(v), (reals{held<TypeParam>(NA), 0, 1.5}));
}

TEST(RealVectors, SingleRangeLimitsTextAndCells) {
  // A text beyond single precision is no single: the fallback is stored.
  tsvec s;
  s.allocsize(2);
  s.sput(1, "1E39", "5");
  EXPECT_EQ(s.fget(1), 5);
  tdvec d;
  d.allocsize(1);
  d.sput(1, "1E39", "5");
  EXPECT_EQ(d.fget(1), dbl(1E39L));

  double x = 0.1;
  s.put(2, &x);
  EXPECT_EQ(s.fget(2), sgl(0.1));
  d.put(1, &x);
  EXPECT_EQ(d.fget(1), static_cast<extended>(0.1));
  tevec e;
  e.allocsize(1);
  extended y = 1.0L / 3;
  e.put(1, &y);
  EXPECT_EQ(e.fget(1), y);
}

TEST(RealVectors, EqualityAndLookup) {
  tsvec s = makereals<tsvec>({1.0, 1.0002, 1.0004, 0.1, 0.5});
  EXPECT_TRUE(s.equal(1, 2));
  EXPECT_FALSE(s.equal(1, 3));
  tdvec d = makereals<tdvec>({1.0, 1.0002, 0.5, 0.1});
  EXPECT_FALSE(d.equal(1, 2));

  // Lookups compare at extended precision: the single 0.1 is not 0.1.
  EXPECT_EQ(s.lookup(tvariant(0.1)), 0);
  EXPECT_EQ(s.lookup(tvariant(0.5)), 5);
  EXPECT_EQ(s.lookup(tvariant(std::int32_t{1})), 1);
  EXPECT_EQ(d.lookup(tvariant(0.5)), 3);
  EXPECT_EQ(d.lookup(tvariant(0.1)), 4);
  EXPECT_EQ(d.lookup(tvariant(7.0)), 0);
  tevec e = makereals<tevec>({0.25L, 1.0L / 3});
  EXPECT_EQ(e.lookup(tvariant(1.0L / 3)), 2);
  EXPECT_EQ(e.lookup(tvariant(1.0 / 3)), 0);  // the double third is another number
}

TEST(RealVectors, Texts) {
  resetsettings();
  tsvec s = makereals<tsvec>({1.5, 2.0 / 3, NA, -12});
  EXPECT_EQ(s.sget(1), "1.500");
  EXPECT_EQ(s.sget(2), "0.667");
  EXPECT_EQ(s.sget(3), missingsymbol);
  EXPECT_EQ(s.sget(4), "-12.000");
  missingsymbol = "NA";
  EXPECT_EQ(s.sget(3), "NA");
  resetsettings();
  EXPECT_EQ(s.formatted(1), "     1.500");

  tdvec d = makereals<tdvec>({0.1, NA, 1.0 / 3, 123456789012345678.0, 2});
  EXPECT_EQ(d.sget(1), "0.1");
  EXPECT_EQ(d.sget(2), "1E38");
  EXPECT_EQ(d.sget(3), "0.333333333333333");
  EXPECT_EQ(d.sget(4), "1.23456789012346E17");
  EXPECT_EQ(d.sget(5), "2");
  tevec e = makereals<tevec>({1.0L / 3, NA, 1E-5L});
  EXPECT_EQ(e.sget(1), "0.333333333333333");
  EXPECT_EQ(e.sget(2), "1E38");
  EXPECT_EQ(e.sget(3), "1E-5");
}

TEST(RealVectors, Copies) {
  // From a vector without storage: false, the target untouched.
  tsvec s = makereals<tsvec>({9});
  tdvec none;
  EXPECT_FALSE(s.copy(none));
  EXPECT_EQ(values(s), (reals{9}));
  tdvec dt;
  EXPECT_FALSE(dt.copy(tsvec()));

  // Across kinds the values are rounded into the target's cells.
  tdvec d = makereals<tdvec>({1.1, 2.2, 3.3});
  tsvec t;
  ASSERT_TRUE(t.copy(d));
  EXPECT_EQ(values(t), (reals{sgl(1.1), sgl(2.2), sgl(3.3)}));

  // Single and extended size to the source's allocn, double to its n.
  tsvec wide;
  wide.allocate(5, true);
  wide.append(tvariant(4));
  wide.append(tvariant(5));
  tsvec s2;
  ASSERT_TRUE(s2.copy(wide));
  EXPECT_EQ(s2.getallocn(), 5);
  EXPECT_EQ(values(s2), (reals{4, 5}));
  tevec e2;
  ASSERT_TRUE(e2.copy(wide));
  EXPECT_EQ(e2.getallocn(), 5);
  EXPECT_EQ(values(e2), (reals{4, 5}));
  tdvec d2;
  ASSERT_TRUE(d2.copy(wide));
  EXPECT_EQ(d2.getallocn(), 2);
  EXPECT_EQ(values(d2), (reals{4, 5}));

  // Same kind: the cells as they are, extended precision kept.
  tevec third = makereals<tevec>({1.0L / 3});
  tevec e3;
  ASSERT_TRUE(e3.copy(third));
  EXPECT_EQ(e3.fget(1), 1.0L / 3);

  // Double reads other kinds through vget, single and extended through fget:
  // a text vector's fget reads integers only.
  tstrvec txt;
  txt.appendstr("2.5");
  txt.appendstr("-1");
  ASSERT_TRUE(d2.copy(txt));
  EXPECT_EQ(values(d2), (reals{2.5, -1}));
  EXPECT_THROW(s2.copy(txt), econverterror);
  EXPECT_EQ(values(s2), (reals{4, 5}));  // a failed copy leaves the target

  tivec iv;
  iv.iappend(7);
  iv.iappend(intmissing);
  ASSERT_TRUE(s2.copy(iv));
  EXPECT_EQ(values(s2), (reals{7, sgl(2147483647.0L)}));
}

TEST(RealVectors, CopyThroughASelectionList) {
  tdvec x = makereals<tdvec>({10, 20, 30});
  tdsl sel;
  sel.iappend(3);
  sel.iappend(1);
  tsvec s;
  ASSERT_TRUE(s.copydsl(x, sel));
  EXPECT_EQ(values(s), (reals{30, 10}));
  EXPECT_EQ(s.getallocn(), 2);
  // The source may be the vector itself.
  ASSERT_TRUE(x.copydsl(x, sel));
  EXPECT_EQ(values(x), (reals{30, 10}));
  EXPECT_FALSE(s.copydsl(tevec(), sel));
  EXPECT_EQ(values(s), (reals{30, 10}));
  // Through a base reference the generic form runs and counts.
  tvec& base = s;
  EXPECT_EQ(base.copydsl(makereals<tevec>({1, 2, 3}), static_cast<const tvec&>(sel)), 2);
  EXPECT_EQ(values(s), (reals{3, 1}));
}

TEST(RealVectors, ValueCopiesWithoutSizing) {
  tdvec t;
  t.allocsize(3, true);
  t.copyvals(makereals<tdvec>({1, 2}));
  EXPECT_EQ(values(t), (reals{1, 2, 0}));
  // Only the cells that both hold are moved.
  t.copyvals(makereals<tdvec>({5, 6, 7, 8, 9}));
  EXPECT_EQ(t.getallocn(), 3);
  EXPECT_EQ(values(t), (reals{5, 6, 7}));
  t.copyvals(makereals<tsvec>({1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(values(t), (reals{1.5, 2.5, 3.5}));

  tsvec a;
  a.allocsize(3, true);
  a.movefrom(makereals<tsvec>({4, 5}), 2);
  EXPECT_EQ(values(a), (reals{4, 5, 0}));
  a.movefrom(makereals<tsvec>({7, 8, 9, 10}), 0);  // 0 means n
  EXPECT_EQ(values(a), (reals{7, 8, 9}));
  a.movefrom(makereals<tsvec>({1}), 3);
  EXPECT_EQ(values(a), (reals{1, 8, 9}));
}

TEST(RealVectors, SingleScalings) {
  tsvec v = makereals<tsvec>({3, NA, 4});
  v.normalize(1);
  EXPECT_EQ(values(v), (reals{sgl(0.6), sgl(NA), sgl(0.8)}));
  v = makereals<tsvec>({3, 4});
  v.normalize(2);
  EXPECT_EQ(values(v), (reals{sgl(1.2), sgl(1.6)}));
  v = makereals<tsvec>({0, 0});
  v.normalize(1);
  EXPECT_EQ(values(v), (reals{0, 0}));

  v = makereals<tsvec>({NA, 2, 4});
  v.max1();
  EXPECT_EQ(values(v), (reals{sgl(NA), 0.5, 1}));
  v = makereals<tsvec>({-1, -2});
  v.max1();
  EXPECT_EQ(values(v), (reals{-1, -2}));
  v = makereals<tsvec>({NA});
  v.max1();
  EXPECT_EQ(values(v), (reals{sgl(NA)}));

  // The zero and the missing value do not vote: two negatives against one.
  v = makereals<tsvec>({-1, 0, NA, -0.5, 2});
  EXPECT_EQ(v.negcount(), 2);
  EXPECT_TRUE(v.mostlynegative());
  v = makereals<tsvec>({-1, 0, 0, 0, 2, 0.5});
  EXPECT_FALSE(v.mostlynegative());

  v = makereals<tsvec>({1, 2});
  v.allocate(3, false);
  v.n = 0;
  v.nafill();  // n 0: every cell
  EXPECT_GE(v.fget(3), 1E37L);
  EXPECT_GE(v.fget(1), 1E37L);
}

TEST(RealVectors, DoubleSumAndOrientation) {
  tdvec d = makereals<tdvec>({1, NA, 2.5});
  tvariant s = d.getsum(1, 0);
  EXPECT_EQ(s.kind(), varkind::real);
  EXPECT_EQ(s.toextended(), 3.5L);
  tvariant z = d.getsum(2, 2);
  EXPECT_EQ(z.kind(), varkind::real);
  EXPECT_EQ(z.toextended(), 0);
  // The other kinds keep the base rule: nothing to add is the integer 0.
  EXPECT_EQ(makereals<tsvec>({NA}).getsum(1, 0).kind(), varkind::integer);

  d = makereals<tdvec>({-1, -2, 3});
  d.positivize();
  EXPECT_EQ(values(d), (reals{1, 2, -3}));
  d = makereals<tdvec>({-1, 2});
  d.positivize();
  EXPECT_EQ(values(d), (reals{-1, 2}));
  d = makereals<tdvec>({-1, -2, NA});
  d.positivize();
  EXPECT_EQ(values(d), (reals{1, 2, dbl(NA)}));
}

// The sign of a principal vector, decided by its nonzero components.
TEST(RealVectors, PrincipalVectorSign) {
  const double r3 = 1 / std::sqrt(3.0), nan = std::numeric_limits<double>::quiet_NaN();
  struct signcase {
    std::vector<double> x;
    bool negate;
  };
  std::vector<double> triangle(13, 0.0), star(14, 0.0);
  triangle[0] = triangle[1] = triangle[2] = -r3;  // a triangle and ten isolates
  star[0] = -std::sqrt(0.5);                      // a star of 4 and five separate ties
  star[1] = star[2] = star[3] = -1 / std::sqrt(6.0);
  const signcase cases[] = {
      {triangle, true},
      {star, true},
      {{r3, r3, r3, 0, 0, 0, 0}, false},
      {{-1, -2, 3}, true},
      {{-1, 2}, false},  // as many each way: the largest decides
      {{-2, 1}, true},
      {{0.5, -0.5}, false},  // the first of the largest
      {{-0.5, 0.5}, true},
      // Rounding left on nodes the vector does not reach does not vote.
      {{0.5, 0.5, -1e-12, -1e-12, -1e-12}, false},
      {{NA, -1, nan, NA}, true},
      {{0, 0, 0}, false},
      {{}, false},
  };
  for (const signcase& c : cases) {
    const auto n = static_cast<std::int64_t>(c.x.size());
    EXPECT_EQ(majoritynegative(n, [&](std::int64_t i) { return c.x[static_cast<std::size_t>(i - 1)]; }), c.negate)
        << n << " " << (c.x.empty() ? 0 : c.x[0]);
  }
  // positivize turns the triangle's vector, leaving a missing value as it is.
  tdvec d = makereals<tdvec>({-r3, 0, -r3, 0, 0, NA, -r3, 0, 0});
  d.positivize();
  EXPECT_EQ(values(d), (reals{dbl(r3), 0, dbl(r3), 0, 0, dbl(NA), dbl(r3), 0, 0}));
}

TEST(RealVectors, ExtendedUnitLength) {
  tevec e = makereals<tevec>({0, 0});
  e.norm2unitlength();
  EXPECT_EQ(values(e), (reals{0, 0}));
  e = makereals<tevec>({3, 4});
  e.norm2unitlength();
  EXPECT_TRUE(nearx(e.fget(1), 0.6L, 1E-18L));
  EXPECT_TRUE(nearx(e.fget(2), 0.8L, 1E-18L));
  // Extended precision throughout: 1/sqrt(2) to 19 digits.
  e = makereals<tevec>({1, 1});
  e.norm2unitlength();
  EXPECT_TRUE(nearx(e.fget(1), 0.70710678118654752440L, 1E-18L));
  e = makereals<tevec>({1E-10L});
  e.norm2unitlength();
  EXPECT_EQ(e.fget(1), 1E-10L);  // not above the threshold
}

TEST(RealVectors, BaseSortMovesTheCellsAndTheCompanion) {
  tsvec v = makereals<tsvec>({3, 1, NA, 2});
  tivec order;
  order.allocsize(4);
  order.one2n(4);
  v.sort('a', &order);
  EXPECT_EQ(values(v), (reals{1, 2, 3, sgl(NA)}));
  EXPECT_EQ(order.iget(1), 2);
  EXPECT_EQ(order.iget(2), 4);
  EXPECT_EQ(order.iget(3), 1);
  EXPECT_EQ(order.iget(4), 3);
  tevec e = makereals<tevec>({1, 3, 2});
  e.sort('D');
  EXPECT_EQ(values(e), (reals{3, 2, 1}));
}

TEST(RealVectorsDeath, OutOfRangeCellIsCaught) {
  tdvec v;
  v.allocsize(2);
  EXPECT_DEATH(v.fget(3), "out of range");
}

// Rows and columns of a stored 2 x 3 matrix of singles, read straight into
// the cells of each kind.
class RealLoad : public test::singlesfile {
 protected:
  RealLoad() : singlesfile("vt_realload") {}
};

TEST_F(RealLoad, EachKindReadsRowsAndColumns) {
  ufile f;
  ASSERT_EQ(f.open(fn, 'R'), 0);
  f.dt = singledt;
  tevec e;
  ASSERT_TRUE(e.loadrow(f, 2, 3));
  ASSERT_EQ(e.n, 3);
  EXPECT_EQ(e.fget(1), 4.5L);
  EXPECT_GE(e.fget(2), 1E37L);
  EXPECT_EQ(e.fget(3), 6);
  tdvec d;
  ASSERT_TRUE(d.loadcol(f, 3, 2, 3));
  EXPECT_EQ(values(d), (reals{3, 6}));
  tsvec s;
  ASSERT_TRUE(s.loadcol(f, 1, 2, 3));
  EXPECT_EQ(values(s), (reals{1, 4.5}));
}
