/*
 * Converts variants between numbers, texts and truth values and puts mixed kinds into one order.
 * The kind decides which field counts: i_ for integers, booleans and currency (scaled by 10000),
 * r_ for reals, s_ for texts. Texts become numbers through texttoextended and texttoint64, which
 * report failure by their result, whereas the tvariant conversions end in fail, which throws
 * evarianterror. compare builds on the same parsers, so a numeric text can equal a number;
 * identical also demands the same kind.
 */
#include "core/vectors/uvariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/general/ugeneral.h"

namespace vt {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lowercase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Nearest integer, halves to even; false for NaN and values that leave the
// range [lo, hi].
bool roundinto(long double x, long double lo, long double hi, std::int64_t& v) {
  if (std::isnan(x)) return false;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  long double r = std::nearbyintl(x);
  // The range is checked before the cast, because casting a value that int64 cannot hold is
  // undefined.
  if (!(r >= lo && r <= hi)) return false;
  v = static_cast<std::int64_t>(r);
  return true;
}

constexpr long double int64lo = -9223372036854775808.0L;
// This bound needs 63 significant bits; a 53-bit double would round it up to 2^63, which no longer
// fits int64.
constexpr long double int64hi = 9223372036854775807.0L;

}  // namespace

// fail puts these names into its error messages, so changing one changes the text users see.
const char* varkindname(varkind k) {
  switch (k) {
    case varkind::empty:
      return "Empty";
    case varkind::null:
      return "Null";
    case varkind::integer:
      return "Integer";
    case varkind::int64:
      return "Int64";
    case varkind::real:
      return "Real";
    case varkind::currency:
      return "Currency";
    case varkind::string:
      return "String";
    case varkind::boolean:
      return "Boolean";
  }
  return "Unknown";
}

// v is written only on success, so a caller's earlier value survives a failed parse.
bool texttoextended(const std::string& s, long double& v) {
  std::string t = trimblanks(s);
  // from_chars accepts a leading minus but no plus.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  // from_chars would take "inf" and "nan"; a number needs a digit and no
  // letters but the exponent mark.
  bool digit = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  }
  if (!digit) return false;
  long double r = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r, std::chars_format::general);
  // The whole text must be consumed: "1-2" passes the character test, but parsing stops at the
  // second sign and the text is refused.
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(r)) return false;
  v = r;
  return true;
}

bool texttoint64(const std::string& s, std::int64_t& v) {
  std::string t = trimblanks(s);
  // The plus stays in front of a minus, so that "+-5" is refused here instead of being read as -5.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.erase(0, 1);
  if (t.empty()) return false;
  std::int64_t r = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r, 10);
  // "12.5" stops at the point and fails, as does a number beyond the int64 range; toint64 then
  // tries the text as a real.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  v = r;
  return true;
}

std::string floattostr(long double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  // Also catches negative zero, which the format below would print as "-0".
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", x);
  std::string s = buf;
  std::size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e);
  // The exponent loses its plus sign and leading zeros: "1e+20" becomes "1E20" and "1.5e-07"
  // becomes "1.5E-7".
  std::string ex = s.substr(e + 1);
  bool neg = !ex.empty() && ex[0] == '-';
  if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.erase(0, 1);
  while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
  return mant + "E" + (neg ? "-" : "") + ex;
}

tvariant tvariant::null() {
  tvariant v;
  v.k_ = varkind::null;
  return v;
}

tvariant tvariant::currency(long double x) {
  tvariant v;
  v.k_ = varkind::currency;
  // Four decimals are kept: 1.23456 is scaled to 12345.6, stored as 12346 and read back as 1.2346.
  // NaN and amounts whose scaled value leaves int64 raise.
  if (!roundinto(x * 10000.0L, int64lo, int64hi, v.i_))
    throw evarianterror("Cannot convert a variant of type Real into type Currency.");
  return v;
}

bool tvariant::isnumeric() const {
  switch (k_) {
    case varkind::integer:
    case varkind::int64:
    case varkind::real:
    case varkind::currency:
    case varkind::boolean:
      return true;
    default:
      return false;
  }
}

// Empty and Null have no number by this test, although toextended turns Empty into 0. Callers use
// it to find out beforehand whether toextended would raise on a text.
bool tvariant::hasnumber() const {
  long double v;
  return isnumeric() || (k_ == varkind::string && texttoextended(s_, v));
}

// Must not return: the conversions call it as their last statement and have no value to give back
// after it.
void tvariant::fail(const char* target) const {
  throw evarianterror(std::string("Cannot convert a variant of type ") + varkindname(k_) + " into type " + target +
                      ".");
}

long double tvariant::toextended() const {
  switch (k_) {
    case varkind::empty:
      return 0;
    case varkind::integer:
    case varkind::int64:
    case varkind::boolean:
      return static_cast<long double>(i_);
    case varkind::currency:
      return static_cast<long double>(i_) / 10000.0L;
    case varkind::real:
      return r_;
    case varkind::string: {
      long double v;
      if (texttoextended(s_, v)) return v;
      break;
    }
    case varkind::null:
      break;
  }
  fail("Real");
}

double tvariant::todouble() const { return static_cast<double>(toextended()); }

std::int64_t tvariant::toint64() const {
  std::int64_t v = 0;
  switch (k_) {
    case varkind::empty:
      return 0;
    case varkind::integer:
    case varkind::int64:
    case varkind::boolean:
      return i_;
    case varkind::currency:
      if (roundinto(static_cast<long double>(i_) / 10000.0L, int64lo, int64hi, v)) return v;
      break;
    case varkind::real:
      if (roundinto(r_, int64lo, int64hi, v)) return v;
      break;
    case varkind::string: {
      long double r;
      // The integer reading comes first so that long digit strings stay exact; a text such as
      // "2.5" falls through to the real reading and rounds to 2.
      if (texttoint64(s_, v)) return v;
      if (texttoextended(s_, r) && roundinto(r, int64lo, int64hi, v)) return v;
      break;
    }
    case varkind::null:
      break;
  }
  fail("Int64");
}

std::int32_t tvariant::toint() const {
  std::int64_t v;
  try {
    v = toint64();
  } catch (const evarianterror&) {
    // Raised again so that the message names Integer, the type asked for, and not Int64.
    fail("Integer");
  }
  // Checked after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and
  // raises.
  if (v < INT32_MIN || v > INT32_MAX) fail("Integer");
  return static_cast<std::int32_t>(v);
}

bool tvariant::tobool() const {
  switch (k_) {
    case varkind::empty:
      return false;
    case varkind::integer:
    case varkind::int64:
    case varkind::boolean:
    case varkind::currency:
      // Currency needs no division here, since the scaled integer is 0 exactly when the amount is.
      return i_ != 0;
    case varkind::real:
      return r_ != 0;
    case varkind::string: {
      // Blanks around the word and its case are ignored. Other texts must be numbers: "0.0" is
      // false, "2" is true and "yes" raises.
      std::string t = lowercase(trimblanks(s_));
      if (t == "true") return true;
      if (t == "false") return false;
      long double v;
      if (texttoextended(s_, v)) return v != 0;
      break;
    }
    case varkind::null:
      break;
  }
  fail("Boolean");
}

// Raises for no kind, so it also serves where toextended would fail. Empty and Null both give ""
// and cannot be told apart afterwards.
std::string tvariant::tostring() const {
  switch (k_) {
    case varkind::empty:
    case varkind::null:
      return "";
    case varkind::integer:
    case varkind::int64:
      return std::to_string(i_);
    case varkind::boolean:
      return i_ ? "True" : "False";
    case varkind::currency:
      return floattostr(static_cast<long double>(i_) / 10000.0L);
    case varkind::real:
      return floattostr(r_);
    case varkind::string:
      return s_;
  }
  return "";
}

int tvariant::compare(const tvariant& b) const {
  const tvariant& a = *this;
  // Null equals only Null and sorts below everything else. It has to be settled first, because
  // toextended further down would raise on it.
  if (a.k_ == varkind::null || b.k_ == varkind::null) {
    if (a.k_ == b.k_) return 0;
    return a.k_ == varkind::null ? -1 : 1;
  }
  auto textcmp = [](const std::string& x, const std::string& y) {
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  bool as = a.k_ == varkind::string, bs = b.k_ == varkind::string;
  // Two texts compare character by character even when both are numeric, so "10" is below "9";
  // against the integer 9 the text "10" is the greater.
  if (as && bs) return textcmp(a.s_, b.s_);
  if (as || bs) {
    const tvariant& other = as ? b : a;
    // Next to a text, Empty counts as "" and not as 0, so "-5" is above Empty.
    if (other.k_ == varkind::empty) return textcmp(a.tostring(), b.tostring());
    long double v;
    // A word makes the comparison textual: 12 against "abc" compares "12" with "abc" and is below
    // it.
    if (!texttoextended(as ? a.s_ : b.s_, v)) return textcmp(a.tostring(), b.tostring());
    long double x = as ? v : a.toextended();
    long double y = bs ? v : b.toextended();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Numbers (empty as 0). Integers compare exactly, the rest at extended precision.
  auto integral = [](varkind k) {
    return k == varkind::integer || k == varkind::int64 || k == varkind::boolean || k == varkind::empty;
  };
  if (integral(a.k_) && integral(b.k_)) return a.i_ < b.i_ ? -1 : (a.i_ > b.i_ ? 1 : 0);
  // Equal scales allow the stored integers to be compared directly, without the rounding a
  // division could bring.
  if (a.k_ == varkind::currency && b.k_ == varkind::currency) return a.i_ < b.i_ ? -1 : (a.i_ > b.i_ ? 1 : 0);
  long double x = a.toextended(), y = b.toextended();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Stricter than compare: the integer 1 and the real 1 compare as 0 but are not identical.
bool tvariant::identical(const tvariant& b) const {
  if (k_ != b.k_) return false;
  switch (k_) {
    case varkind::empty:
    case varkind::null:
      return true;
    case varkind::real:
      return r_ == b.r_;
    case varkind::string:
      return s_ == b.s_;
    default:
      return i_ == b.i_;
  }
}

}  // namespace vt
