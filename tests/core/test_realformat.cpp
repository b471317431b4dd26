// The report number formatter against hand-worked texts and against the
// to_chars routine it replaced, kept here as the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/general/ugeneral.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

// The former realstr, line for line.
std::string referencerealstr(std::int32_t w, std::int32_t d, extended x) {
  if (x >= missingthreshold) return missingsymbol;
  constexpr std::int32_t maxdecimals = 40, maxwidth = 255;
  d = std::clamp<std::int64_t>(d, -maxdecimals, maxdecimals);
  w = std::min(w, maxwidth);
  if (d < 0) d = decimalsfor(-d, x);
  if (x == 0) x = 0;
  std::string buf;
  if (std::isfinite(x) && std::fabs(x) >= 1E18L) {
    char sci[64];
    auto res = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 17);
    std::string t(sci, res.ptr);
    std::size_t e = t.find('e');
    int exponent = std::atoi(t.c_str() + e + 1);
    if (t[0] == '-') buf += '-';
    std::string digits;
    for (std::size_t k = 0; k < e; ++k)
      if (t[k] >= '0' && t[k] <= '9') digits += t[k];
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    buf += digits;
    if (d > 0) buf += "." + std::string(static_cast<std::size_t>(d), '0');
  } else {
    buf.assign(64 + static_cast<std::size_t>(d > 0 ? d : 0), '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, d);
    buf.resize(res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - buf.data()) : 0);
  }
  return padleftwith(buf, w, U' ');
}

class RealFormat : public ::testing::Test {
 protected:
  void SetUp() override { resetsettings(); }
};

struct handcase {
  std::int32_t w, d;
  extended x;
  const char* text;
};

}  // namespace

TEST_F(RealFormat, HandWorkedTexts) {
  const handcase cases[] = {
      // Exact binary halves round to the even neighbour; other values to the nearer.
      {0, 0, 0.5L, "0"},
      {0, 0, 1.5L, "2"},
      {0, 0, 2.5L, "2"},
      {0, 0, -2.5L, "-2"},
      {0, 1, 0.25L, "0.2"},
      {0, 1, 0.75L, "0.8"},
      {0, 2, 0.125L, "0.12"},
      {0, 2, 0.375L, "0.38"},
      // As long doubles 0.15 is stored a little above, 0.35 a little below;
      // the double nearest to 2.0005 is a little above it.
      {0, 1, 0.15L, "0.2"},
      {0, 1, 0.35L, "0.3"},
      {0, 1, 0.35, "0.3"},
      {0, 3, 2.0005, "2.001"},
      // No "-0", but a negative that rounds to zero keeps its sign.
      {0, 2, -0.0L, "0.00"},
      {0, 2, -0.001L, "-0.00"},
      {0, 0, -0.4L, "-0"},
      {6, 2, -1.005L, " -1.00"},
      // Widths narrower than the text never cut it.
      {1, 3, -12.5L, "-12.500"},
      {10, 0, 123, "       123"},
      // Negative decimals: none for whole values.
      {5, -2, 7, "    7"},
      {5, -2, 7.125L, " 7.12"},
      {0, -2, -0.5L, "-0.50"},
      // Around 1E18, where the digits stop being exact.
      {0, 0, 999999999999999999.0L, "999999999999999999"},
      {0, 0, 1E18L, "1000000000000000000"},
      {0, 0, -1E19L, "-10000000000000000000"},
      {0, 0, 12345678901234567890.0L, "12345678901234567900"},
      {0, 2, 1234567890123456789012.0L, "1234567890123456790000.00"},
      // Many decimals: the exact binary expansion of 0.1 as a long double.
      {0, 19, 0.1L, "0.1000000000000000000"},
      {0, 25, 0.1L, "0.1000000000000000000013553"},
      {0, 20, 1.0L / 3, "0.33333333333333333334"},
      {0, 19, 3, "3.0000000000000000000"},
      {0, 12, 5E-13L, "0.000000000001"},
      {0, 12, 4.999E-13L, "0.000000000000"},
      {0, 4, std::numeric_limits<extended>::denorm_min(), "0.0000"},
      {0, 4, -std::numeric_limits<extended>::denorm_min(), "-0.0000"},
  };
  for (const handcase& c : cases) EXPECT_EQ(realstr(c.w, c.d, c.x), c.text) << c.w << " " << c.d;

  std::string line = "a";
  appendreal(line, 5, 1, 2.25L);
  appendint(line, -42, 4);
  appendint(line, 7);
  EXPECT_EQ(line, "a  2.2 -427");
}

TEST_F(RealFormat, MissingAndNotFiniteValues) {
  missingsymbol = "NA";
  EXPECT_EQ(realstr(8, 2, missingvalue), "NA");
  EXPECT_EQ(realstr(8, 2, missingthreshold), "NA");
  std::string line = "x";
  appendreal(line, 6, 2, std::numeric_limits<extended>::infinity());
  EXPECT_EQ(line, "xNA");
  const extended others[] = {-std::numeric_limits<extended>::infinity(), std::numeric_limits<extended>::quiet_NaN(),
                             -missingvalue, -1E300L, 9.99E36L};
  for (extended x : others)
    for (std::int32_t d : {0, 3, -3, 30}) EXPECT_EQ(realstr(12, d, x), referencerealstr(12, d, x)) << d;
}

TEST_F(RealFormat, FixedTextOfTheMissingValue) {
  // fixedstr writes a missing value as its number, the rest as realstr does
  // without a width.
  missingsymbol = "NA";
  EXPECT_EQ(fixedstr(3, missingvalue), "1" + std::string(38, '0') + ".000");
  EXPECT_EQ(fixedstr(3, 2.5L), "2.500");
  EXPECT_EQ(fixedstr(-1, 2), "2");
  EXPECT_EQ(fixedstr(2, -0.0L), "0.00");
}

TEST_F(RealFormat, SameTextsAsTheFormerRoutine) {
  std::vector<extended> values = {0,          1,      -1,     0.5L,  1E17L, 9.5E17L, 999999999999999999.5L,
                                  1E18L - 64, 1E18L,  -1E18L, 1E25L, 2E36L, 1E-7L,   1E-20L,
                                  0.05L,      0.005L, 0.0005L};
  // Every exact half at each number of decimals, both signs.
  for (std::int32_t d = 0; d <= 19; ++d)
    for (std::int32_t k = 0; k < 8; ++k) {
      const extended half = (static_cast<extended>(k) + 0.5L) / std::pow(10.0L, static_cast<extended>(d));
      values.push_back(half);
      values.push_back(-half);
      values.push_back(std::nextafter(half, 0.0L));
      values.push_back(std::nextafter(half, 1.0L));
    }
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-30, 62);
  for (int k = 0; k < 4000; ++k) {
    // Full 64-bit mantissas, not only those of doubles.
    const extended x = std::ldexp(static_cast<extended>(mantissa(rng)) + std::ldexp(mantissa(rng), -40), exponent(rng));
    values.push_back(x);
    values.push_back(std::round(x));
    values.push_back(static_cast<extended>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) / 1000);
  }
  // Doubles where their own layout differs: subnormals, the last below 1E18,
  // and products of two floats (how single cells are scaled).
  const double dbl = std::numeric_limits<double>::denorm_min();
  for (double x : {dbl, -dbl, 3 * dbl, std::numeric_limits<double>::min(), std::nextafter(1E18, 0.0),
                   static_cast<double>(0.1f) * static_cast<double>(3.7f), -0.0})
    values.push_back(x);
  for (extended x : values)
    for (std::int32_t d : {0, 1, 2, 3, 5, 7, 10, 15, 18, 19, 20, 27, 40, 41, -1, -3, -40, -41})
      for (std::int32_t w : {0, 9, 300}) {
        const std::string want = referencerealstr(w, d, x);
        ASSERT_EQ(realstr(w, d, x), want) << static_cast<double>(x) << " d " << d << " w " << w;
        std::string line = "|";
        appendreal(line, w, d, x);
        ASSERT_EQ(line, "|" + want);
        // The double path, on the value rounded to a double.
        const auto xd = static_cast<double>(x);
        line = "|";
        appendrealdouble(line, w, d, xd);
        ASSERT_EQ(line, "|" + referencerealstr(w, d, xd)) << xd << " d " << d << " w " << w;
      }
}

TEST_F(RealFormat, FirstSingleFromALimit) {
  const float below = -std::numeric_limits<float>::infinity();
  for (extended limit : {missingthreshold, 1E-7L, 1.0L, 0.1L, 3.4E38L}) {
    const float t = firstsinglefrom(limit);
    EXPECT_GE(static_cast<extended>(t), limit) << static_cast<double>(limit);
    EXPECT_LT(static_cast<extended>(std::nextafter(t, below)), limit) << static_cast<double>(limit);
  }
  EXPECT_EQ(firstsinglefrom(1.0L), 1.0f);
}

TEST_F(RealFormat, IntegersAndPadding) {
  EXPECT_EQ(intstr(std::numeric_limits<std::int64_t>::min(), 3), "-9223372036854775808");
  EXPECT_EQ(intstr(0, 2), " 0");
  EXPECT_EQ(padleftwith("ab", 4, U'*'), "**ab");
  EXPECT_EQ(padleftwith("äb", 4), "  äb");  // counted in characters
  EXPECT_EQ(padleftwith("ab", 4, U'·'), "··ab");
}

// Three significant digits at least: the exponent form for a value the
// decimals would show as zero; a large value keeps every digit.
TEST_F(RealFormat, SignificantTextsKeepTheirDigitsAndTheirField) {
  const struct {
    std::int32_t w, d;
    extended x;
    const char* text;
  } cases[] = {
      {8, 3, 0.5L, "   0.500"},          {8, 3, 0, "   0.000"},
      {11, 3, 1.02E-8L, " 1.0200E-08"},  {11, 3, -2.5E-9L, "-2.5000E-09"},
      {11, 3, 1.4E9L, "1400000000.000"}, {11, 3, 1234567.0L, "1234567.000"},
      {0, 3, 1.4E9L, "1400000000.000"},  {0, 8, 2.0L, "2.00000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(significantstr(c.w, c.d, c.x), c.text) << static_cast<double>(c.x);
}

// A computed value is never the missing code: 8.5E47 (the determinant of
// six cells near 1E8) and 1E38 are numbers; what does not fit its field
// takes the exponent form, the rest prints as realstr or significantstr.
TEST_F(RealFormat, ComputedValuesPastTheMissingCodeOrTheirFieldTakeTheExponent) {
  const struct {
    std::int32_t w, d;
    extended x;
    bool significant;
    const char* text;
  } cases[] = {
      {0, 8, 8.5E47L, true, "8.5000E+47"},       {0, 8, -1E38L, false, "-1.0000E+38"},
      {0, 8, 1E38L, true, "1.0000E+38"},         {12, 3, 2.5E20L, false, "  2.5000E+20"},
      {8, 3, 123456.0L, false, "1.2346E+05"},    {0, 8, 10, true, "10.00000000"},
      {0, 8, 5E-16L, true, "5.0000E-16"},        {0, 8, 5E-16L, false, "0.00000000"},
      {11, 3, 1234567.0L, false, "1234567.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(computedstr(c.w, c.d, c.x, c.significant), c.text) << static_cast<double>(c.x) << " " << c.w;
}

// A writer's own decimals never write a value other than 0 as zero: the
// shortest text of the single takes their place, and reads back the same.
TEST_F(RealFormat, NonzeroValuesAreNeverWrittenAsZero) {
  const struct {
    std::int32_t w, d;
    extended x;
    const char* text;
  } cases[] = {
      {9, 4, 1E-30L, "    1e-30"},
      {9, 4, -1E-30L, "   -1e-30"},
      {6, 3, 0.0004L, " 4e-04"},
      {6, 3, 0.0005L, " 5e-04"},
      {9, 4, 0, "   0.0000"},
      {9, 4, 0.25L, "   0.2500"},
      {9, 4, 1E30L, "1000000000000000000000000000000.0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nonzerorealstr(c.w, c.d, c.x), c.text) << static_cast<double>(c.x);
    EXPECT_EQ(static_cast<float>(std::strtod(c.text, nullptr)), static_cast<float>(c.x)) << c.text;
  }
}
