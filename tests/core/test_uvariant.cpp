/*
 * Checks how a variant gets its kind from the C++ type it is built from, how it converts to
 * integers, reals, booleans and text, and how two variants compare. A conversion that cannot be
 * made raises evarianterror, while the free readers texttoextended and texttoint64 return false
 * instead. Comparison works by value across kinds, so 2 equals 2.0, and identical additionally
 * demands the same kind. An empty variant converts like 0, false or an empty text; null is a
 * separate state that refuses numeric conversion but still gives an empty text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/vectors/uvariant.h"

using namespace vt;

TEST(Variant, KindsAndDefaults) {
  EXPECT_TRUE(tvariant().isempty());
  EXPECT_TRUE(tvariant::null().isnull());
  EXPECT_EQ(tvariant(5).kind(), varkind::integer);
  EXPECT_EQ(tvariant(std::int64_t{5}).kind(), varkind::int64);
  EXPECT_EQ(tvariant(2.5).kind(), varkind::real);
  EXPECT_EQ(tvariant("x").kind(), varkind::string);
  EXPECT_EQ(tvariant(true).kind(), varkind::boolean);
  EXPECT_EQ(tvariant::currency(1.5L).kind(), varkind::currency);
}

TEST(Variant, NumberConversions) {
  // Halves go to the even neighbour.
  EXPECT_EQ(tvariant(2.5).toint(), 2);
  EXPECT_EQ(tvariant(3.5).toint(), 4);
  EXPECT_EQ(tvariant(-2.5).toint(), -2);
  EXPECT_EQ(tvariant(" 42 ").toint(), 42);
  EXPECT_EQ(tvariant("2.5").toint(), 2);
  EXPECT_EQ(tvariant(true).toint(), 1);
  EXPECT_EQ(tvariant(false).toint(), 0);
  EXPECT_EQ(tvariant().toint(), 0);
  EXPECT_EQ(tvariant(std::int64_t{1} << 40).toint64(), std::int64_t{1} << 40);
  EXPECT_EQ(tvariant("8589934592").toint64(), std::int64_t{8589934592});
  EXPECT_DOUBLE_EQ(tvariant("1e3").todouble(), 1000.0);
  EXPECT_DOUBLE_EQ(tvariant(".5").todouble(), 0.5);
  EXPECT_DOUBLE_EQ(tvariant::currency(1.23456L).todouble(), 1.2346);
}

TEST(Variant, FailedConversionsRaise) {
  EXPECT_THROW(tvariant("abc").toint(), evarianterror);
  EXPECT_THROW(tvariant("1,5").toextended(), evarianterror);
  EXPECT_THROW(tvariant("inf").toextended(), evarianterror);
  EXPECT_THROW(tvariant("nan").toextended(), evarianterror);
  EXPECT_THROW(tvariant::null().toextended(), evarianterror);
  // 2^33 is 8589934592, above the 32-bit limit of 2147483647. It has to raise, because keeping the
  // low 32 bits would quietly give 0.
  EXPECT_THROW(tvariant(std::int64_t{1} << 33).toint(), evarianterror);
  EXPECT_THROW(tvariant(1E38).toint(), evarianterror);
  EXPECT_THROW(tvariant(1E38).toint64(), evarianterror);
  EXPECT_THROW(tvariant("yes").tobool(), evarianterror);
}

TEST(Variant, TruthValues) {
  EXPECT_TRUE(tvariant("TRUE").tobool());
  EXPECT_FALSE(tvariant("false").tobool());
  EXPECT_TRUE(tvariant("2").tobool());
  EXPECT_FALSE(tvariant(0.0).tobool());
  EXPECT_TRUE(tvariant(-3).tobool());
  EXPECT_FALSE(tvariant().tobool());
}

TEST(Variant, Text) {
  EXPECT_EQ(tvariant(-17).tostring(), "-17");
  EXPECT_EQ(tvariant(2.5).tostring(), "2.5");
  EXPECT_EQ(tvariant(2.0).tostring(), "2");
  EXPECT_EQ(tvariant(0.1).tostring(), "0.1");
  EXPECT_EQ(tvariant(1E38).tostring(), "1E38");
  EXPECT_EQ(tvariant(0.00001).tostring(), "1E-5");
  EXPECT_EQ(tvariant(0.0001).tostring(), "0.0001");
  // Text carries 15 significant digits, which is also why 0.1 above reads as 0.1 and not as its
  // longer binary expansion.
  EXPECT_EQ(tvariant(1.0 / 3.0).tostring(), "0.333333333333333");
  EXPECT_EQ(tvariant(true).tostring(), "True");
  EXPECT_EQ(tvariant(false).tostring(), "False");
  EXPECT_EQ(tvariant().tostring(), "");
  EXPECT_EQ(tvariant::null().tostring(), "");
  EXPECT_EQ(tvariant::currency(1.23456L).tostring(), "1.2346");
}

TEST(Variant, Comparisons) {
  EXPECT_EQ(tvariant(2), tvariant(2.0));
  EXPECT_EQ(tvariant(2), tvariant(std::int64_t{2}));
  EXPECT_EQ(tvariant(1), tvariant(true));
  EXPECT_LT(tvariant(9), tvariant("10"));    // a numeric text against a number: by value
  EXPECT_LT(tvariant("10"), tvariant("9"));  // texts: by character codes
  EXPECT_LT(tvariant("Bob"), tvariant("bob"));
  EXPECT_GT(tvariant("abc"), tvariant(5));  // no number: as texts
  EXPECT_EQ(tvariant(), tvariant(0));
  EXPECT_EQ(tvariant(), tvariant(""));
  EXPECT_LT(tvariant(), tvariant(1));
  EXPECT_EQ(tvariant::null(), tvariant::null());
  // Null sorts below a negative number and below an empty variant, although the empty one equals
  // 0. The order therefore has to settle null before it compares by value.
  EXPECT_LT(tvariant::null(), tvariant(-1000));
  EXPECT_LT(tvariant::null(), tvariant());
  EXPECT_NE(tvariant::null(), tvariant(0));
  // 64-bit integers compare exactly, reals keep extended precision.
  std::int64_t big = std::int64_t{1} << 62;
  // As doubles both values would round to 2^62 and compare equal, so two int64 variants must not
  // be compared through a double.
  EXPECT_NE(tvariant(big), tvariant(big + 1));
  EXPECT_EQ(tvariant(0.1L), tvariant(0.1L));
  EXPECT_NE(tvariant(0.1L), tvariant(0.1));
  EXPECT_EQ(tvariant::currency(2.5L), tvariant(2.5));
}

TEST(Variant, IdenticalNeedsSameKind) {
  EXPECT_TRUE(tvariant(2).identical(tvariant(2)));
  EXPECT_FALSE(tvariant(2).identical(tvariant(2.0)));
  EXPECT_TRUE(tvariant::null().identical(tvariant::null()));
  EXPECT_FALSE(tvariant().identical(tvariant::null()));
}

TEST(Variant, TextReaders) {
  long double v = 0;
  EXPECT_TRUE(texttoextended(" 2.5 ", v));
  EXPECT_EQ(v, 2.5L);
  EXPECT_TRUE(texttoextended("+3", v));
  EXPECT_EQ(v, 3.0L);
  EXPECT_FALSE(texttoextended("", v));
  // The number is well formed but beyond the range of long double; the reader reports failure and
  // does not hand back infinity.
  EXPECT_FALSE(texttoextended("1e99999", v));
  EXPECT_FALSE(texttoextended("0x10", v));
  std::int64_t i = 0;
  EXPECT_TRUE(texttoint64("-12", i));
  EXPECT_EQ(i, -12);
  EXPECT_FALSE(texttoint64("12x", i));
  EXPECT_FALSE(texttoint64("12.0", i));
  // Twenty nines exceed the int64 maximum of 9223372036854775807, so overflow counts as unreadable
  // text.
  EXPECT_FALSE(texttoint64("99999999999999999999", i));
  EXPECT_FALSE(texttoint64("+-1", i));
}
