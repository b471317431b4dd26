/*
 * Checks the numeric helpers, the text utilities, the converters from typed text to numbers and
 * the formatting of numbers as cells. Most converters return 0 on success and a position or code
 * otherwise, store the value through an argument and show a message only when asked. convstatus is
 * a global that also carries the outcome, so tests read it right after the call concerned. Missing
 * values run through both directions: certain words are read as a very large number, and such
 * numbers are printed as missingsymbol.
 */
#include <cfloat>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/general/ugeneral.h"
#include "platform/system/messages.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

class General : public ::testing::Test {
 protected:
  // Tests index the message list from 0 and read convstatus, so what an earlier test left in
  // either must be cleared first.
  void SetUp() override {
    resetsettings();
    convstatus = 0;
    sys::scriptedhandler().clear();
  }
  const std::vector<sys::messagerequest>& shown() { return sys::scriptedhandler().shown; }
};

}  // namespace

TEST_F(General, NumericHelpers) {
  // Differences up to about 0.0003 count as none, so 0.0003 is still zero and 0.00031 is not. The
  // tolerance is absolute here, which matters when small numbers are compared.
  EXPECT_FALSE(nonzero(0.0003L));
  EXPECT_TRUE(nonzero(-0.00031L));
  EXPECT_TRUE(nearlyequal(1, 1.0002L));
  EXPECT_FALSE(nearlyequal(1, 1.0004L));
  EXPECT_TRUE(notnearlyequal(1, 1.0004L));

  EXPECT_EQ(logten(1000), 3);
  // Zero and negative numbers give 0 instead of an infinity or NaN, so 0 is not proof that the
  // argument was 1.
  EXPECT_EQ(logten(0), 0);
  EXPECT_EQ(logten(-10), 0);

  EXPECT_NEAR(powerof(-2, 2), 4, 1e-15);
  EXPECT_NEAR(powerof(-2, 3), 8, 1e-15);  // the sign of x is dropped
  // The exponents 0 and 1 are special: 5 to the power 0 is 1, and -3 to the power 1 keeps its
  // sign, unlike -2 cubed above. Zero to the power 0 gives 0, where std::pow gives 1.
  EXPECT_EQ(powerof(0, 0), 0);
  EXPECT_EQ(powerof(-3, 1), -3);
  EXPECT_EQ(powerof(5, 0), 1);
  EXPECT_NEAR(powerof(4, 0.5L), 2, 1e-15);

  // The size comes from the first argument and the sign from the second, with zero counted as
  // negative.
  EXPECT_EQ(transfersign(3, 0), -3);
  EXPECT_EQ(transfersign(-3, 2), 3);
  EXPECT_EQ(transfersign(3, -1), -3);

  EXPECT_EQ(pythag(3, -4), 5);
  EXPECT_EQ(pythag(0, 0), 0);
  // Squaring would overflow even long double here.
  extended big = pythag(1E3000L, 1E3000L);
  EXPECT_TRUE(std::isfinite(big));
  // The division comes before the cast because 1E3000 is far beyond the range of a double.
  EXPECT_NEAR(static_cast<double>(big / 1E3000L), std::sqrt(2.0), 1e-15);

  EXPECT_TRUE(isinteger(-2));
  EXPECT_FALSE(isinteger(-2.5L));
  EXPECT_EQ(imin(-1, 3), -1);
  EXPECT_EQ(imax(-1, 3), 3);
  EXPECT_EQ(rmin(2.5L, -1), -1);
  EXPECT_EQ(rmax(2.5L, -1), 2.5L);
  EXPECT_EQ(mean2(1, 2), 1.5L);
}

TEST_F(General, OperatorsAsFunctionReferences) {
  // Each of the four order tests gets a pair of equal operands, the only input that tells a strict
  // comparison from one that admits equality.
  struct {
    realcompare f;
    extended a, b;
    bool want;
  } cases[] = {
      {rless, 1, 2, true},
      {rless, 2, 2, false},
      {rgreater, 3, 2, true},
      {rgreater, 2, 2, false},
      {rlessequal, 2, 2, true},
      {rlessequal, 3, 2, false},
      {rgreaterequal, 2, 2, true},
      {rgreaterequal, 1, 2, false},
      {nearlyequal, 2, 2.0001L, true},
      {notnearlyequal, 2, 2.0001L, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.f(c.a, c.b), c.want) << c.a << " " << c.b;
  realcombine add = radd, mult = rmult;
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(mult(2, 3), 6);
}

TEST_F(General, RoundToType) {
  // Narrow types wrap: 300 - 256 is 44, and -1 + 256 is 255.
  EXPECT_EQ(roundtotype(bytedt, 300), 44);
  EXPECT_EQ(roundtotype(bytedt, -1), 255);
  EXPECT_EQ(roundtotype(smallintdt, 2.5L), 2);  // halves to even
  EXPECT_EQ(roundtotype(smallintdt, 3.5L), 4);
  EXPECT_EQ(roundtotype(smallintdt, -0.5L), 0);
  EXPECT_EQ(roundtotype(smallintdt, 40000), 40000 - 65536);
  EXPECT_EQ(roundtotype(integerdt, 1E37L), 0);  // missing
  EXPECT_EQ(roundtotype(integerdt, -2147483648.0L), -2147483647 - 1);
  // Wrapping applies only to numbers that first fit 32 bits. 3E9 does not, so the answer is 0 and
  // not some low bits of it, and the same holds for a byte given 1E30.
  EXPECT_EQ(roundtotype(integerdt, 3E9L), 0);  // cannot be rounded into 32 bits
  EXPECT_EQ(roundtotype(bytedt, 1E30L), 0);
  EXPECT_EQ(roundtotype(integerdt, std::numeric_limits<extended>::quiet_NaN()), 0);
  // A type that is not an integer one is answered with 0, whatever the number.
  EXPECT_EQ(roundtotype(singledt, 5), 0);
}

TEST_F(General, PrintWidthAndDecimals) {
  // The width is the digit plus one separating blank.
  EXPECT_EQ(printwidth(0, 0), 2);
  EXPECT_EQ(printwidth(3, -12.5L), 8);  // "-12.500" + blank
  // Wide cells keep their blank: "123456789012.500000000000000" is 28
  // characters, "123.00000000000000000" 21; never past the widest cell.
  EXPECT_EQ(printwidth(15, 123456789012.5L), 29);
  EXPECT_EQ(printwidth(17, 123), 22);
  // The sign, the 0, the point, 40 decimals and the blank make 44.
  EXPECT_EQ(printwidth(reportdecimalsmax, -0.5L), 44);
  // 1E300 alone has 301 digits, so the cap decides the width.
  EXPECT_EQ(printwidth(reportdecimalsmax, 1E300L), reportwidthmax);
  // Neighbouring cells at the automatic width never run together.
  const std::int32_t w = printwidth(17, 123);
  // Each number has 21 characters in a cell of 22, which leaves exactly one blank in front of it.
  EXPECT_EQ(realstr(w, 17, 123) + realstr(w, 17, 123), " 123.00000000000000000 123.00000000000000000");
  EXPECT_EQ(printwidth(0, 999), 4);
  EXPECT_EQ(printwidth(0, 1000), 5);
  EXPECT_EQ(printwidth(2, -0.5L), 6);  // "-0.50" + blank
  // The wider end of the range decides: -5 needs 3 places with its blank, 100 needs 4.
  EXPECT_EQ(rangewidth(0, -5, 100), 4);
  // Infinity has no digits to count, so a fixed width is given.
  EXPECT_EQ(printwidth(2, std::numeric_limits<extended>::infinity()), 20);

  // A whole number needs no decimals, any other gets the number asked for. Infinity is not taken
  // as whole.
  EXPECT_EQ(decimalsfor(3, 2), 0);
  EXPECT_EQ(decimalsfor(3, 2.5L), 3);
  EXPECT_EQ(decimalsfor(3, std::numeric_limits<extended>::infinity()), 3);
}

TEST_F(General, TextUtilities) {
  EXPECT_EQ(textbefore("a,b,c", ','), "a");
  EXPECT_EQ(textbefore("abc", ','), "abc");
  EXPECT_EQ(replacechar("a-b-c", '-', '+'), "a+b+c");
  // A replacement of 0 removes the character instead of putting a NUL into the text.
  EXPECT_EQ(replacechar("a-b-c", '-', 0), "abc");
  EXPECT_EQ(deletechar("a b c", ' '), "abc");
  EXPECT_EQ(quotestr("x"), "\"x\"");
  // Text already in quotes is not quoted twice, so the call can be repeated without harm.
  EXPECT_EQ(quotestr("\"x\""), "\"x\"");
  EXPECT_EQ(lastchar(""), U'\0');
  EXPECT_EQ(lastchar("ab\xC3\xA9"), U'\u00E9');
  // The expected text is split in two literals because a hex escape runs on through hex digits and
  // would swallow the "b".
  EXPECT_EQ(reversestr("ab\xC3\xA9"),
            "\xC3\xA9"
            "ba");  // by characters, stays UTF-8
  EXPECT_EQ(ucase("ab\xC3\xA9z"), "AB\xC3\x89Z");
  EXPECT_EQ(yesno(true) + yesno(false), "YESNO");
  EXPECT_EQ(iifstr(false, "a", "b"), "b");

  // The text sought comes first and the text searched second.
  EXPECT_TRUE(containsci("PROGRAM files", "c:\\Program Files\\x"));
  EXPECT_FALSE(containsci("x", "abc"));
  EXPECT_EQ(removetext("aXbxc", "x"), "abc");
  EXPECT_EQ(removetext("abc", ""), "abc");

  EXPECT_TRUE(isblankstr(""));
  // Despite the name, only the empty string counts as blank; a single space does not.
  EXPECT_FALSE(isblankstr(" "));

  EXPECT_EQ(padleft("7", 3), "  7");
  EXPECT_EQ(padleftwith("7", 3, '0'), "007");
  // Text longer than the width is returned whole, never cut.
  EXPECT_EQ(padleft("1234", 3), "1234");
  EXPECT_EQ(padright("ab", 4, '.'), "ab..");
  EXPECT_EQ(padleft("\xC3\xA9", 3), "  \xC3\xA9");  // counts characters, not bytes

  // Positions count from 1, which leaves 0 free to mean that there is no digit.
  EXPECT_EQ(firstdigitpos("ab3c4"), 3);
  EXPECT_EQ(firstdigitpos("abc"), 0);
  EXPECT_EQ(replicate("ab", 3), "ababab");
  EXPECT_EQ(replicate("ab", 0), "");
  EXPECT_EQ(replicate("ab", -2), "");
  EXPECT_EQ(dashes(4), "----");
}

TEST_F(General, Dequote) {
  EXPECT_EQ(dequote("\"a\"", '"'), "a");
  EXPECT_EQ(dequote("\"a\"b\"", '"'), "a\"b\"");  // first remaining quote is not last
  EXPECT_EQ(dequote("\"abc", '"'), "abc");
  // The closing quote does not depend on an opening one. A leading quote goes first, then the
  // first quote left goes if it is the last character, so a lone quote at the end is removed too.
  EXPECT_EQ(dequote("abc\"", '"'), "abc");
  EXPECT_EQ(dequote("abc", '"'), "abc");
  EXPECT_EQ(dequote("", '"'), "");
}

TEST_F(General, CharacterSets) {
  EXPECT_EQ(trimset("  ,x y, ", " ,"), "x y");
  EXPECT_EQ(trimleftset(" ,x, ", " ,"), "x, ");
  EXPECT_EQ(ltrimset(" ,x, ", " ,"), "x, ");
  EXPECT_EQ(trimrightset(" ,x, ", " ,"), " ,x");
  EXPECT_EQ(trimset(",,,", ","), "");
  // Unlike the trimming functions, removeset also takes characters out of the middle.
  EXPECT_EQ(removeset("a b,c", " ,"), "abc");
  EXPECT_EQ(removeset("caf\xC3\xA9", "\xC3\xA9"), "caf");  // U+00E9 can be in a set
  EXPECT_EQ(removeset("a\xE2\x82\xAC"
                      "b",
                      "\xE2\x82\xAC"),
            "a\xE2\x82\xAC"
            "b");  // U+20AC cannot
  // A set of "é" must not eat the bytes of another character that shares them.
  EXPECT_EQ(trimrightset("x\xC3\xA8", "\xC3\xA9"), "x\xC3\xA8");
}

TEST_F(General, MissingAndTruthWords) {
  // A leading "?" is enough, whatever follows it, while the other words must be the whole text.
  // Nothing is trimmed, so a single blank is not missing.
  for (const char* s : {"", "?", "?x", "MISSING", "missing", "na", "NA", "."}) EXPECT_TRUE(ismissingstr(s)) << s;
  for (const char* s : {" ", "N/A", "0", "..", "x?"}) EXPECT_FALSE(ismissingstr(s)) << s;

  for (const char* s : {"y", "Yes", "ON", "true", "valid", "keep", "present", "pres"}) EXPECT_TRUE(istruestr(s)) << s;
  for (const char* s : {"n", "No", "off", "FALSE", "not valid", "drop", "invalid", "abs", "absent"})
    EXPECT_TRUE(isfalsestr(s)) << s;
  EXPECT_FALSE(istruestr(" yes"));
  EXPECT_FALSE(isfalsestr("yes"));
}

TEST_F(General, StrToBool) {
  bool b = false;
  // The defaults here and in the next call are the opposite of what the word means, so a right
  // result cannot come from the default.
  EXPECT_EQ(strtobool("pres", b, true, false), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(convstatus, 0);
  EXPECT_EQ(strtobool("Not Valid", b, true, true), 0);
  EXPECT_FALSE(b);
  EXPECT_TRUE(shown().empty());

  // An unknown word returns 1, which convstatus repeats, and the default goes into the result
  // whether or not a message is asked for.
  EXPECT_EQ(strtobool("maybe", b, false, true), 1);
  EXPECT_TRUE(b);
  EXPECT_EQ(convstatus, 1);
  EXPECT_TRUE(shown().empty());

  EXPECT_EQ(strtobool("maybe", b, true, false), 1);
  EXPECT_FALSE(b);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Warning: maybe is not a boolean. Default selected.");
  EXPECT_EQ(shown()[0].kind, sys::msgkind::warning);
  EXPECT_EQ(shown()[0].buttons, sys::mbok);
}

TEST_F(General, StrToExtendedMissingWordsAndErrors) {
  for (const char* s : {"", "?", "?x", "missing", "na", "."}) {
    extended v = 0;
    // A missing word is a success and the default of 5 is not used, so a caller has to compare the
    // value with missingvalue; the return code does not tell.
    EXPECT_EQ(strtoextended(s, v, true, 5), 0) << s;
    EXPECT_EQ(v, missingvalue) << s;
  }
  struct {
    const char* s;
    // The position counts from 1 and names the first character that does not fit. "3 " stops at 2,
    // since blanks may lead but not trail; "1e" stops at its e, which has no exponent digits after
    // it; "-" gives 2, one past its end.
    std::int32_t pos;
    extended v;
  } cases[] = {
      {".5", 0, 0.5L},
      {"-2.5e3", 0, -2500},
      {"  3", 0, 3},
      {"+1.", 0, 1},
      {"-.25", 0, -0.25L},
      {"1,5", 2, 5},
      {"1e", 2, 5},
      {"1e+", 2, 5},
      {"abc", 1, 5},
      {"3 ", 2, 5},
      {"1.5.", 4, 5},
      {"-", 2, 5},
      {".5x", 3, 5},     // position in the text as typed, not after the "0" put in
                         // front
      {"1e5000", 1, 5},  // beyond extended
      {"inf", 1, 5},
  };
  for (const auto& c : cases) {
    // No case expects -1, so a converter that failed to write the result would be noticed.
    extended v = -1;
    EXPECT_EQ(strtoextended(c.s, v, false, 5), c.pos) << c.s;
    EXPECT_EQ(v, c.v) << c.s;
  }
  EXPECT_TRUE(shown().empty());
  extended v = 0;
  strtoextended("1,5", v, true, 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Not a valid floating point value: 1,5");
  EXPECT_EQ(shown()[0].kind, sys::msgkind::error);
}

TEST_F(General, StrToDoubleAndSingle) {
  double d = 0;
  EXPECT_EQ(strtodouble("0.1", d, false, 9), 0);
  EXPECT_EQ(d, 0.1);                                // correctly rounded to double
  // The text is a valid number, so there is no bad character to point at and the code is 1.
  EXPECT_EQ(strtodouble("1e400", d, false, 9), 1);  // beyond double
  EXPECT_EQ(d, 9);
  EXPECT_EQ(strtodouble("?", d, false, 9), 0);
  EXPECT_EQ(d, 1E38);

  float f = 0;
  EXPECT_EQ(strtosingle("0.25", f, false, 7), 0);
  EXPECT_EQ(f, 0.25f);
  EXPECT_EQ(strtosingle("", f, false, 7), 0);
  // The float constant is needed here: 1E38 rounded to float is not equal to the double 1E38.
  EXPECT_EQ(f, 1E38f);
  EXPECT_EQ(strtosingle("1,5", f, false, 7), 1);  // 0 or 1, not a position
  EXPECT_EQ(f, 7);
  EXPECT_EQ(strtosingle("1e39", f, true, 7), 1);
  EXPECT_EQ(f, 7);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Not a valid floating point value: 1e39");
}

TEST_F(General, IntegerConverters) {
  std::int32_t i = 42;
  EXPECT_EQ(strtoint("12x", i, false, 7), 3);
  EXPECT_EQ(i, 7);
  i = 42;
  EXPECT_EQ(strtoint("12x", i, false, intmissing), 3);
  EXPECT_EQ(i, 42);  // that default means "keep"

  struct {
    const char* s;
    // "2147483648" fails at 10, the digit that takes it past 32 bits. Unlike the floating point
    // converters, this one refuses both the empty text and "?", each at position 1.
    std::int32_t pos;
    std::int32_t v;
  } cases[] = {
      {"-2147483648", 0, -2147483647 - 1},
      {"2147483647", 0, 2147483647},
      {"2147483648", 10, -1},
      {"+5", 0, 5},
      {" 5", 0, 5},
      {"", 1, -1},
      {"-", 2, -1},
      {"1.0", 2, -1},
      {"?", 1, -1},
      {"5 ", 2, -1},
  };
  for (const auto& c : cases) {
    std::int32_t v = -1;
    EXPECT_EQ(strtoint(c.s, v, false, -1), c.pos) << c.s;
    EXPECT_EQ(v, c.v) << c.s;
  }

  // A 16-bit box takes -32768..32767 and refuses the rest with the
  // default, never keeping the low 16 bits (65537 is not 1, 40000 not
  // -25536); a 32-bit one takes its whole range, or the range it is given.
  struct {
    const char* s;
    std::int32_t lo, hi;
    // A value that fits 32 bits but not the range gives 1. One too large for 32 bits gives the
    // digit where it overflowed: 999999999 still fits, so "99999999999" fails at 10.
    std::int32_t pos;  // of strtointrange; strtosmallint the same over -32768..32767
    std::int32_t v;
  } ranged[] = {
      {"32767", -32768, 32767, 0, 32767},
      {"-32768", -32768, 32767, 0, -32768},
      {"40000", -32768, 32767, 1, 9},
      {"65537", -32768, 32767, 1, 9},
      {"-1", -32768, 32767, 0, -1},
      {"-32769", -32768, 32767, 1, 9},
      {"99999999999", -32768, 32767, 10, 9},
      {"x", -32768, 32767, 1, 9},
      {"40000", INT32_MIN, INT32_MAX, 0, 40000},
      {"65537", INT32_MIN, INT32_MAX, 0, 65537},
      {"0", 1, 100, 1, 9},
      {"100", 1, 100, 0, 100},
  };
  smallint h = 0;
  for (const auto& c : ranged) {
    std::int32_t v = -5;
    EXPECT_EQ(strtointrange("Size:", c.s, v, c.lo, c.hi, false, 9), c.pos) << c.s;
    EXPECT_EQ(v, c.v) << c.s;
    // strtosmallint has no limits of its own to pass, so only the cases with the 16-bit range
    // apply to it.
    if (c.lo != -32768 || c.hi != 32767) continue;
    EXPECT_EQ(strtosmallint("Size:", c.s, h, false, 9), c.pos) << c.s;
    EXPECT_EQ(h, c.v) << c.s;
  }

  byte b = 0;
  // The default changes from call to call, so an old value left in b would not pass for the
  // default.
  EXPECT_EQ(strtobyte("255", b, false, 3), 0);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(strtobyte("300", b, false, 3), 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(strtobyte("-1", b, false, 4), 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(strtobyte("2a", b, false, 5), 2);
  EXPECT_EQ(b, 5);

  EXPECT_TRUE(shown().empty());
  strtoint("x", i, true, 0);
  strtosmallint("", "x", h, true, 0);
  strtobyte("300", b, true, 0);
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(shown()[0].text, "Not a valid integer: x");
  // Without a caption, text that is no number gets this short message; a number out of range names
  // the limits even then, as the last case with 65537 shows.
  EXPECT_EQ(shown()[1].text, "Not a valid small integer: x");
  EXPECT_EQ(shown()[2].text, "Not a valid byte value (0 <= x <= 255): 300");
  // A count from a box names it; a caption without its colon gets one.
  strtosmallint("Minimum size:", "abc", h, true, 0);
  strtosmallint("Minimum size", "abc", h, true, 0);
  ASSERT_EQ(shown().size(), 5u);
  EXPECT_EQ(shown()[3].text, "Minimum size: not a whole number from -32768 to 32767: abc");
  EXPECT_EQ(shown()[4].text, "Minimum size: not a whole number from -32768 to 32767: abc");
  // A number out of range names the box, the range and the number, once;
  // so does one too large for 32 bits.
  std::int32_t w = 0;
  strtosmallint("Number of permutations:", "40000", h, true, 0);
  strtointrange("Random seed:", " 99999999999", w, INT32_MIN, INT32_MAX, true, 0);
  strtosmallint("", "65537", h, true, 0);
  ASSERT_EQ(shown().size(), 8u);
  EXPECT_EQ(shown()[5].text, "Number of permutations: not a whole number from -32768 to 32767: 40000");
  // The leading blank of the typed text does not appear in the message.
  EXPECT_EQ(shown()[6].text, "Random seed: not a whole number from -2147483648 to 2147483647: 99999999999");
  EXPECT_EQ(shown()[7].text, "Not a whole number from -32768 to 32767: 65537");
  // A real range open at its minimum refuses the minimum itself and says
  // "above"; a closed one takes it.
  extended x = 7;
  // The last argument opens the range at its minimum, so 1 is refused and 1.5 taken. With DBL_MAX
  // as the maximum the message names no upper limit; with 1 it says "up to 1".
  EXPECT_NE(strtorealrange("Gamma:", "1", x, 1, DBL_MAX, true, 7, true), 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(strtorealrange("Gamma:", "1.5", x, 1, DBL_MAX, true, 7, true), 0);
  EXPECT_EQ(x, 1.5);
  EXPECT_NE(strtorealrange("Residual:", "2", x, 0, 1, true, 7, true), 0);
  EXPECT_EQ(strtorealrange("Pruning:", "0", x, 0, 1, true, 7), 0);
  ASSERT_EQ(shown().size(), 10u);
  EXPECT_EQ(shown()[8].text, "Gamma: not a number above 1: 1");
  EXPECT_EQ(shown()[9].text, "Residual: not a number above 0 up to 1: 2");
}

TEST_F(General, StrToTyped) {
  std::int32_t l = 11;
  // Empty text returns -1, leaves the target alone and shows nothing even when messages are asked
  // for.
  EXPECT_EQ(strtotyped("", &l, 'L', true), -1);
  EXPECT_EQ(convstatus, -1);
  EXPECT_EQ(l, 11);
  // There is no default to pass, so on failure the target keeps what it held.
  EXPECT_EQ(strtotyped("abc", &l, 'L', false), 1);
  EXPECT_EQ(l, 11);
  EXPECT_EQ(strtotyped("?", &l, 'n', false), 1);  // a missing word cannot go into an integer
  EXPECT_EQ(l, 11);
  EXPECT_EQ(strtotyped("-77", &l, 'l', false), 0);
  EXPECT_EQ(l, -77);

  double d = 1;
  // The letter, in either case, tells how many bytes are written through the pointer, so it must
  // agree with the variable's type.
  EXPECT_EQ(strtotyped(".25", &d, 'd', false), 0);
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(strtotyped(".", &d, 'D', false), 0);  // "." is a missing word here too
  EXPECT_EQ(d, 1E38);

  extended e = 1;
  EXPECT_EQ(strtotyped("na", &e, 'E', false), 0);
  EXPECT_EQ(e, missingvalue);
  float f = 1;
  EXPECT_EQ(strtotyped("1.5", &f, 's', false), 0);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(strtotyped("1e39", &f, 'S', false), 1);
  EXPECT_EQ(f, 1.5f);

  byte b = 9;
  EXPECT_EQ(strtotyped("65", &b, 'b', false), 0);
  EXPECT_EQ(b, 65);
  EXPECT_EQ(strtotyped("300", &b, 'B', false), 1);  // fails instead of wrapping
  EXPECT_EQ(b, 65);

  // Neighbouring bytes stay untouched: only the letter's size is written.
  struct {
    // guard lies right behind h, so a write of four bytes instead of two would change it.
    smallint h;
    smallint guard;
  } w{5, 1234};
  EXPECT_EQ(strtotyped("-5", &w.h, 'W', false), 0);
  EXPECT_EQ(w.h, -5);
  EXPECT_EQ(w.guard, 1234);
  EXPECT_EQ(strtotyped("40000", &w.h, 'M', false), 1);
  EXPECT_EQ(w.h, -5);
  EXPECT_EQ(typedsize('x'), 2);

  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(strtotyped("abc", &l, 'L', true), 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Warning: abc is not a valid number. Default selected.");
  EXPECT_EQ(shown()[0].kind, sys::msgkind::warning);
}

TEST_F(General, DefaultingConverters) {
  EXPECT_EQ(strtointdef("42", 0), 42);
  EXPECT_EQ(convstatus, 0);
  // The return value cannot tell a failure from a typed 9. Only convstatus can, and it holds 2,
  // the position of the x.
  EXPECT_EQ(strtointdef("4x2", 9), 9);
  EXPECT_EQ(convstatus, 2);

  // A typed setting: a number too large for 32 bits is refused, not taken
  // as the default; a text that is no number still gives it.
  EXPECT_EQ(intsetting(" -2147483648 ", 7), -2147483647 - 1);
  EXPECT_EQ(intsetting("2147483647", 7), 2147483647);
  EXPECT_EQ(intsetting("", 7), 7);
  EXPECT_EQ(intsetting("many", 7), 7);
  EXPECT_EQ(intsetting("12x", 7), 7);
  for (const char* big : {"2147483648", "-2147483649", "+99999999999999999999"}) {
    try {
      intsetting(big, 7);
      // Reached only if nothing was thrown. It records the failure and lets the loop go on to the
      // other texts.
      ADD_FAILURE() << big;
    } catch (const efailure& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Not a valid integer: ") + big);
    }
  }

  EXPECT_EQ(strtoextdef("?", 3), missingvalue);
  EXPECT_EQ(strtoextdef("bad", 3), 3);
  EXPECT_EQ(strtoextdef("-1.5", 3), -1.5L);
  // With no default to fall back on, bad text becomes 1E38, the value strtodouble gives for a
  // missing word.
  EXPECT_EQ(strtoreal("bad"), 1E38);
  EXPECT_EQ(strtoreal("2.5"), 2.5);

  EXPECT_TRUE(isnumeric("1.5e2"));
  EXPECT_EQ(convstatus, 0);
  EXPECT_FALSE(isnumeric("1.5."));
  // The fourth character is the second point.
  EXPECT_EQ(convstatus, 4);
  // strtoextended reads an empty text as missing and succeeds, but here it does not count as a
  // number.
  EXPECT_FALSE(isnumeric(""));
  EXPECT_NE(convstatus, 0);
  EXPECT_TRUE(shown().empty());
}

TEST_F(General, NumberFormatting) {
  EXPECT_EQ(intstr(42, 5), "   42");
  EXPECT_EQ(intstr(123456, 3), "123456");
  EXPECT_EQ(intstr(-7, 0), "-7");
  // The symbol is returned without padding, so the width of 5 has no effect on it.
  EXPECT_EQ(intstrna(intmissing, 5), "NA");
  EXPECT_EQ(intstrna(5, 3), "  5");

  // Negative decimals mean "only if needed": -3 gives a whole number none and 2.5 three.
  EXPECT_EQ(realstr(8, -3, 2), "       2");
  EXPECT_EQ(realstr(8, -3, 2.5L), "   2.500");
  EXPECT_EQ(realstr(6, 2, 3.14159L), "  3.14");
  EXPECT_EQ(realstr(2, 3, -12.5L), "-12.500");  // never cut
  // The product is negative zero, which must print without its sign.
  EXPECT_EQ(realstr(0, 1, 0.0L * -1), "0.0");
  // Settings typed far out of range give bounded cells, not gigabyte ones.
  EXPECT_EQ(realstr(0, 1000000000, 0.5L), "0." + std::string(40, '0').replace(0, 1, "5"));
  EXPECT_EQ(realstr(1000000000, 0, 1).size(), 255u);
  // This is the lowest 32-bit number, and negating it would overflow, so turning it into a count
  // of decimals needs care.
  EXPECT_EQ(realstr(0, -2147483647 - 1, 2), "2");
  // Large as it is, 1E36 is still an ordinary number, and its 37 digits are not cut to the width
  // of 12.
  EXPECT_EQ(realstr(12, 0, 1E36L), "1000000000000000000000000000000000000");
  EXPECT_EQ(realstr(8, 2, 1E38L), "");  // missingsymbol, empty at load, unpadded
  missingsymbol = "NA";
  // 5E37 prints as missing too, so the test is a threshold and not equality with 1E38.
  EXPECT_EQ(realstr(8, 2, 5E37L), "NA");
}

TEST_F(General, FormattingAndParsingIgnoreTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because a later setlocale call may overwrite what the pointer refers to.
  std::string saved = old ? old : "C";
  VT_NEEDS(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"),
           "no locale with a decimal comma (de_DE.UTF-8 or fr_FR.UTF-8)");
  // Under a decimal comma, printf would write "2,50" and strtod would stop at the point. Both
  // results are stored, and the old locale put back, before anything is compared.
  std::string r = realstr(0, 2, 2.5L);
  extended v = 0;
  std::int32_t pos = strtoextended("2.5", v, false, 0);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(r, "2.50");
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(v, 2.5L);
}

TEST_F(General, RealStrLargeValuesShowEighteenDigits) {
  // Eighteen digits are kept: 123456789012345678 followed by 901 rounds up to end in 679, and
  // zeros fill the last three places.
  EXPECT_EQ(realstr(0, 1, -123456789012345678901.0L), "-123456789012345679000.0");
  EXPECT_EQ(realstr(0, 0, 1E18L), "1000000000000000000");
  // Eighteen nines just fit, so nothing is rounded up to 1E18.
  EXPECT_EQ(realstr(0, 2, 999999999999999999.0L), "999999999999999999.00");
}
