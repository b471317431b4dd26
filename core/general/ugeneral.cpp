/*
 * Turns typed text into numbers and flags, turns numbers into report text, edits UTF-8 strings
 * character by character, and shows the message boxes that go with it. Number reads rest on two
 * scanners that return 0 or the 1-based position of the first unusable character; the converters
 * around them add ranges, defaults and boxes. Real output uses exact integer arithmetic for values
 * of common size and to_chars for the rest. A missing value travels as the number 1E38, so both
 * directions must agree on that threshold.
 */
#include "core/general/ugeneral.h"

#include <bit>
#include <bitset>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <system_error>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/system/codepage.h"
#include "platform/system/messages.h"

namespace vt {

// Set by strtobool, strtotyped, strtointdef and isnumeric; the other converters here only return
// their status. It keeps the outcome of the latest of those calls, so read it straight after the
// call. There is one for the process, unlike the per-thread statuscode.
std::int32_t convstatus = 0;

// The sense is reversed from askyesno: true means the user did not press OK, so the caller should
// stop.
bool warnokcancel(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::warning;
  r.text = text;
  r.buttons = sys::mbok | sys::mbcancel;
  r.defaultresult = sys::mrok;
  return sys::messagebox(r) != sys::mrok;
}

bool askyesno(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::confirmation;
  r.text = text;
  r.buttons = sys::mbyes | sys::mbno;
  r.defaultresult = sys::mryes;
  return sys::messagebox(r) == sys::mryes;
}

void showerror(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::error;
  r.text = text;
  r.buttons = sys::mbok;
  r.defaultresult = sys::mrok;
  sys::messagebox(r);
}

namespace {

void warnok(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::warning;
  r.text = text;
  r.buttons = sys::mbok;
  r.defaultresult = sys::mrok;
  sys::messagebox(r);
}

// ---- UTF-8 -----------------------------------------------------------------

// A byte that is not part of a well-formed sequence stands for itself, mapped
// above U+00FF so that it never belongs to a character set.
constexpr char32_t strayflag = 0x110000;

// The character starting at s[i] and its length in bytes.
char32_t decodeat(std::string_view s, std::size_t i, std::size_t& len) {
  std::size_t j = i;
  char32_t cp;
  if (!sys::decodeutf8(s, j, cp)) {
    // An undecodable byte counts as a character of length 1, so the loops over a string still move
    // on. Byte 0xE9 becomes 0x1100E9, and appendutf8 takes the flag off again to write the same
    // byte back.
    len = 1;
    return strayflag + static_cast<unsigned char>(s[i]);
  }
  len = j - i;
  return cp;
}

void appendutf8(std::string& out, char32_t cp) {
  if (cp >= strayflag) out += static_cast<char>(cp - strayflag);
  else sys::appendutf8(out, cp);
}

std::string utf8(char32_t cp) {
  std::string r;
  appendutf8(r, cp);
  return r;
}

using charset = std::bitset<256>;

// Characters from U+0100 up are left out because the bitset has 256 places, so the trim and remove
// functions match ASCII and Latin-1 characters only.
charset makeset(std::string_view set) {
  charset r;
  for (std::size_t i = 0, len = 0; i < set.size(); i += len) {
    char32_t cp = decodeat(set, i, len);
    if (cp < 256) r.set(cp);
  }
  return r;
}

bool inset(const charset& set, char32_t cp) { return cp < 256 && set.test(cp); }

// Covers ASCII and Latin-1, where capitals stand 32 below: 0xE9 gives 0xC9. The division sign 0xF7
// is no letter and stays. The capital of 0xFF lies outside Latin-1 at U+0178, which still takes
// two bytes in UTF-8, as removetext requires.
char32_t upperchar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  return c;
}

std::string replaceall(const std::string& s, const std::string& from, const std::string& to) {
  // An empty search text would match at every place without moving start forward, and the loop
  // would not end.
  if (from.empty()) return s;
  std::string r;
  std::size_t start = 0;
  // The search goes on behind each match in the source text, so a replacement that itself contains
  // the searched text is not replaced again.
  for (std::size_t p; (p = s.find(from, start)) != std::string::npos; start = p + from.size())
    r.append(s, start, p - start).append(to);
  r.append(s, start, std::string::npos);
  return r;
}

// ---- number scanning -------------------------------------------------------

// Decimal 32-bit integer: leading blanks, optional sign, digits. Returns the
// 1-based position of the first character that cannot be used, 0 on success.
std::int32_t scanint(std::string_view s, std::int32_t& value) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return static_cast<std::int32_t>(i + 1);
  // The negative side reaches one further, so "-2147483648" is accepted while "2147483648" fails
  // at position 10. Testing after each digit also keeps v far from the limits of 64 bits.
  const std::int64_t limit = neg ? 2147483648LL : 2147483647LL;
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > limit) return static_cast<std::int32_t>(i + 1);
  }
  // Trailing blanks count as unusable characters, unlike leading ones. The caller's value is
  // untouched on this and every other failure.
  if (i < s.size()) return static_cast<std::int32_t>(i + 1);
  value = static_cast<std::int32_t>(neg ? -v : v);
  return 0;
}

// strtold takes the decimal point from the current locale; this fixed "C" locale keeps "." in
// force under any user setting. It is created at the first call and kept.
locale_t clocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Real number with "." as separator: leading blanks, sign, digits with an
// optional point (".5" too), optional exponent. A value beyond long double
// fails at the number's first character.
std::int32_t scanreal(std::string_view s, extended& value) {
  // The grammar is checked here before strtold_l sees the text, because strtold_l would also
  // accept words such as "inf" and "nan" and hexadecimal numbers.
  std::size_t i = 0;
  auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t intdigits = 0, fracdigits = 0;
  while (digit(i)) ++i, ++intdigits;
  if (i < s.size() && s[i] == '.') {
    // A point needs a digit on at least one side: "5." and ".5" pass, "." fails.
    if (intdigits == 0 && !digit(i + 1)) return static_cast<std::int32_t>(i + 1);
    ++i;
    while (digit(i)) ++i, ++fracdigits;
  }
  if (intdigits + fracdigits == 0) return static_cast<std::int32_t>(i + 1);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    // An exponent without digits is blamed on its letter, so both "1e" and "1e+" fail at position
    // 2.
    if (!digit(k)) return static_cast<std::int32_t>(i + 1);
    while (digit(k)) ++k;
    i = k;
  }
  if (i < s.size()) return static_cast<std::int32_t>(i + 1);
  std::string text(s.substr(start));
  errno = 0;
  extended v = strtold_l(text.c_str(), nullptr, clocale());
  // Only overflow is refused; a number too small for the type passes as zero or the nearest tiny
  // value.
  if (std::isinf(v)) return static_cast<std::int32_t>(start + 1);
  value = v;
  return 0;
}

// The text that the real converters read: missing words as 1E38, a leading
// "." with a "0" before it. shift is the number of characters put in front.
std::string realtext(const std::string& s, std::int32_t& shift) {
  shift = 0;
  // Missing words and empty text therefore read as a valid number. A caller that must not accept
  // missing has to test for it first, as strtorealrange does.
  if (ismissingstr(s) || isblankstr(s)) return "1E38";
  if (s.front() == '.') {
    shift = 1;
    return "0" + s;
  }
  return s;
}

// Positions refer to the user's text, not to the prepended "0".
std::int32_t scanusertext(const std::string& s, extended& v) {
  std::int32_t shift;
  std::string t = realtext(s, shift);
  std::int32_t pos = scanreal(t, v);
  // For ".5x" the scanner sees "0.5x" and stops at 4, which becomes 3, the place of the x as
  // typed. The lower bound of 1 keeps a failure from turning into 0, which means success.
  return pos == 0 ? 0 : std::max(1, pos - shift);
}

}  // namespace

// ---- numeric helpers -------------------------------------------------------

bool nonzero(extended x) { return std::fabs(x) > tolerance; }

extended logten(extended x) { return x > 0 ? std::log(x) / std::log(10.0L) : 0.0L; }

// The power is taken through the logarithm of the absolute value. The zero test has to come first
// since log(0) is not finite, and powers 1 and 0 are answered without rounding error.
extended powerof(extended x, extended y) {
  if (x == 0) return 0;
  if (y == 1) return x;
  if (y == 0) return 1;
  return std::exp(y * std::log(std::fabs(x)));
}

std::int32_t imin(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
std::int32_t imax(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
extended rmin(extended a, extended b) { return a < b ? a : b; }
extended rmax(extended a, extended b) { return a > b ? a : b; }
extended mean2(extended a, extended b) { return (a + b) / 2; }
extended transfersign(extended x, extended y) { return y > 0 ? std::fabs(x) : -std::fabs(x); }

// Dividing by the larger side first keeps the squares from overflowing or vanishing. For 3 and 4,
// p is 4, r is 0.75, and 4 times the root of 1.5625 gives 5.
extended pythag(extended a, extended b) {
  extended p = std::fabs(a), q = std::fabs(b);
  if (q > p) std::swap(p, q);
  if (p == 0) return 0;
  extended r = q / p;
  return p * std::sqrt(1 + r * r);
}

bool isinteger(extended x) { return x == std::trunc(x); }

bool rless(extended a, extended b) { return a < b; }
bool rgreater(extended a, extended b) { return a > b; }
bool rlessequal(extended a, extended b) { return a <= b; }
bool rgreaterequal(extended a, extended b) { return a >= b; }
// The margin is absolute, whatever the size of the numbers, so 0.0001 and 0.0002 count as equal
// too. A NaN is nearly equal to nothing, itself included.
bool nearlyequal(extended a, extended b) { return std::fabs(a - b) < tolerance; }
bool notnearlyequal(extended a, extended b) { return !nearlyequal(a, b); }
extended radd(extended a, extended b) { return a + b; }
extended rmult(extended a, extended b) { return a * b; }

// NaN, missing values, values beyond reach and types not handled here all give 0, so the result
// alone cannot tell them from a real zero.
std::int32_t roundtotype(datatype dt, extended x) {
  if (std::isnan(x) || x >= missingthreshold) return 0;
  extended r = std::nearbyint(x);  // default rounding mode: halves to even
  switch (dt) {
    case bytedt:
    case smallintdt: {
      // An integer beyond 64 bits cannot be rounded: the invalid case.
      if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) return 0;
      // The two small types keep the low bits and wrap: 300 as bytedt gives 44, and 40000 as
      // smallintdt gives -25536. The integerdt case below gives 0 for a value out of range
      // instead.
      auto low = static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
      if (dt == bytedt) return static_cast<std::uint8_t>(low);
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
    }
    case integerdt:
      if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return 0;
      return static_cast<std::int32_t>(r);
    default:
      return 0;
  }
}

std::int32_t printwidth(std::int32_t d, extended x) {
  if (!std::isfinite(x)) return 20;
  // The width adds up sign, whole digits, point with decimals, and one blank. For -12.5 with d = 2
  // that is 1 + 2 + 3 + 1 = 7. Counting in extended keeps a huge d from overflowing before the cap
  // is applied.
  extended c = x < 0 ? 1 : 0;
  extended a = std::fabs(x);
  // A value below 1 still shows a zero before the point, and logten would be negative or zero for
  // it.
  if (a < 1) c += 1;
  else c += std::trunc(logten(a)) + 1;
  if (d > 0) c += static_cast<extended>(d) + 1;
  // The cell and its blank, however many digits and decimals: a cell of 20
  // or more characters must not run into its neighbour.
  return c + 1 >= reportwidthmax ? reportwidthmax : static_cast<std::int32_t>(c + 1);
}

// Both ends are measured because a sign can make the lower one wider, as with -100 and 5.
std::int32_t rangewidth(std::int32_t d, extended lo, extended hi) { return imax(printwidth(d, lo), printwidth(d, hi)); }

std::int32_t decimalsfor(std::int32_t d, extended x) {
  if (!std::isfinite(x)) return d;
  return isinteger(x) ? 0 : d;
}

// ---- text utilities --------------------------------------------------------

std::string iifstr(bool flag, const std::string& a, const std::string& b) { return flag ? a : b; }

std::string textbefore(const std::string& s, char32_t ch) {
  std::size_t p = s.find(utf8(ch));
  return p == std::string::npos ? s : s.substr(0, p);
}

std::string replacechar(const std::string& s, char32_t old, char32_t nw) {
  // A replacement of 0 means removal; otherwise a zero character would be written into the text.
  if (nw == 0) return deletechar(s, old);
  return replaceall(s, utf8(old), utf8(nw));
}

std::string deletechar(const std::string& s, char32_t ch) { return replaceall(s, utf8(ch), ""); }

// An enclosing pair of quotes is taken off first, so quoting a quoted text does not double them.
// Quotes inside are left as they are; doublequoted is the one that escapes them.
std::string quotestr(const std::string& s) { return "\"" + dequote(s, U'"') + "\""; }

char32_t lastchar(const std::string& s) {
  if (s.empty()) return 0;
  // Step back over continuation bytes to the start of the last character.
  std::size_t i = s.size() - 1;
  // Three steps back are enough, since a UTF-8 character has at most four bytes.
  for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k) --i;
  std::size_t len;
  char32_t cp = decodeat(s, i, len);
  // If the character found does not reach the end of the string, the last byte belongs to no
  // sequence and is decoded by itself.
  if (i + len == s.size()) return cp;
  return decodeat(s, s.size() - 1, len);
}

std::string reversestr(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  std::size_t end = s.size();
  // Walk the characters forwards, then emit them back to front.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  // Offsets and lengths of whole characters are collected, since reversing single bytes would
  // break every multi-byte character.
  for (std::size_t i = 0, len = 0; i < end; i += len) {
    decodeat(s, i, len);
    spans.emplace_back(i, len);
  }
  for (auto it = spans.rbegin(); it != spans.rend(); ++it) r.append(s, it->first, it->second);
  return r;
}

std::string trimleftset(const std::string& s, std::string_view set) {
  charset cs = makeset(set);
  std::size_t i = 0, len = 0;
  while (i < s.size() && inset(cs, decodeat(s, i, len))) i += len;
  return s.substr(i);
}

std::string ltrimset(const std::string& s, std::string_view set) { return trimleftset(s, set); }

std::string trimrightset(const std::string& s, std::string_view set) {
  charset cs = makeset(set);
  std::size_t keep = 0;  // end of the last character outside the set
  // The walk starts at the front so that each character is decoded from its first byte. Set
  // characters inside the text survive because a later character outside the set moves keep past
  // them.
  for (std::size_t i = 0, len = 0; i < s.size(); i += len)
    if (!inset(cs, decodeat(s, i, len))) keep = i + len;
  return s.substr(0, keep);
}

std::string trimset(const std::string& s, std::string_view set) { return trimrightset(trimleftset(s, set), set); }

std::string trimcontrols(const std::string& s) {
  // Works on bytes and cuts the blank and all codes below it. The unsigned casts matter: where
  // char is signed, the bytes of UTF-8 letters are negative and would be cut as well.
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

std::string removeset(const std::string& s, std::string_view set) {
  charset cs = makeset(set);
  std::string r;
  for (std::size_t i = 0, len = 0; i < s.size(); i += len)
    if (!inset(cs, decodeat(s, i, len))) r.append(s, i, len);
  return r;
}

std::string ucase(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
    char32_t cp = decodeat(s, i, len);
    if (cp >= strayflag) r.append(s, i, len);
    else appendutf8(r, upperchar(cp));
  }
  return r;
}

std::string asciilower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string yesno(bool b) { return b ? "YES" : "NO"; }

// An empty sub is found in every text.
bool containsci(const std::string& sub, const std::string& s) { return ucase(s).find(ucase(sub)) != std::string::npos; }

std::string removetext(const std::string& s, const std::string& sub) {
  if (sub.empty()) return s;
  // Upper-casing keeps byte lengths (ASCII and Latin-1 stay in their width),
  // so positions found in the upper-cased copy hold for s.
  std::string us = ucase(s), usub = ucase(sub);
  std::string r;
  std::size_t start = 0;
  for (std::size_t p; (p = us.find(usub, start)) != std::string::npos; start = p + usub.size())
    r.append(s, start, p - start);
  r.append(s, start, std::string::npos);
  return r;
}

bool isblankstr(const std::string& s) { return s.empty(); }

std::string padleftwith(const std::string& s, std::int32_t n, char32_t ch) {
  // Widths are counted in characters, not bytes, so accented text lines up in columns. Text that
  // already has n characters or more comes back whole and is not cut.
  std::size_t have = sys::utf8length(s);
  if (n <= 0 || have >= static_cast<std::size_t>(n)) return s;
  // A one-byte fill character can be appended in a single run; longer ones have to be repeated as
  // strings.
  if (ch < 0x80) {
    std::string r;
    r.reserve(s.size() + static_cast<std::size_t>(n) - have);
    r.append(static_cast<std::size_t>(n) - have, static_cast<char>(ch));
    return r += s;
  }
  return replicate(utf8(ch), static_cast<std::int32_t>(n - have)) + s;
}

std::string padleft(const std::string& s, std::int32_t n, char32_t ch) { return padleftwith(s, n, ch); }

std::string padright(const std::string& s, std::int32_t n, char32_t ch) {
  std::size_t have = sys::utf8length(s);
  if (n <= 0 || have >= static_cast<std::size_t>(n)) return s;
  return s + replicate(utf8(ch), static_cast<std::int32_t>(n - have));
}

std::string dequote(const std::string& s, char32_t ch) {
  std::string q = utf8(ch);
  std::string r = s;
  if (r.compare(0, q.size(), q) == 0) r.erase(0, q.size());
  // The closing quote is removed only when it is the first one left. The text "a"b" thus loses its
  // opening quote alone and becomes a"b", because the quote after the a is found first.
  std::size_t p = r.find(q);
  if (p != std::string::npos && p + q.size() == r.size()) r.erase(p);
  return r;
}

// The position is 1-based and counts bytes, so accented letters before the digit count more than
// once; 0 means there is no digit.
std::int32_t firstdigitpos(const std::string& s) {
  std::size_t p = s.find_first_of("0123456789");
  return p == std::string::npos ? 0 : static_cast<std::int32_t>(p + 1);
}

std::string replicate(const std::string& s, std::int32_t n) {
  std::string r;
  if (n < 1) return r;
  r.reserve(s.size() * static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) r += s;
  return r;
}

std::string dashes(std::int32_t n) { return replicate("-", n); }

// ---- text to values --------------------------------------------------------

bool ismissingstr(const std::string& s) {
  // Any text starting with a question mark is missing, "?3" included. The words ignore case, but
  // blanks are not trimmed, so " NA" is not missing unless the caller trims it.
  if (s.empty() || s.front() == '?') return true;
  std::string u = ucase(s);
  return u == "MISSING" || u == "NA" || u == ".";
}

// This is not the opposite of isfalsestr: a text in neither list, such as "1", fails both tests,
// and strtobool then takes the default.
bool istruestr(const std::string& s) {
  static const char* const words[] = {"Y", "YES", "ON", "TRUE", "VALID", "KEEP", "PRESENT", "PRES"};
  std::string u = ucase(s);
  for (const char* w : words)
    if (u == w) return true;
  return false;
}

bool isfalsestr(const std::string& s) {
  static const char* const words[] = {"N", "NO", "OFF", "FALSE", "NOT VALID", "DROP", "INVALID", "ABS", "ABSENT"};
  std::string u = ucase(s);
  for (const char* w : words)
    if (u == w) return true;
  return false;
}

smallint strtobool(const std::string& s, bool& b, bool warn, bool def) {
  if (istruestr(s)) {
    b = true;
    convstatus = 0;
  } else if (isfalsestr(s)) {
    b = false;
    convstatus = 0;
  } else {
    // b is written even on failure, so the caller's earlier value does not survive.
    b = def;
    convstatus = 1;
    if (warn) warnok("Warning: " + s + " is not a boolean. Default selected.");
  }
  return static_cast<smallint>(convstatus);
}

std::string smallintmessage(const std::string& box, const std::string& s) {
  if (box.empty()) return "Not a valid small integer: " + s;
  // A box name that already ends in a colon gets just a blank, so the message does not show two
  // colons.
  return box + (box.back() == ':' ? " " : ": ") + "not a valid whole number: " + s;
}

std::string intrangemessage(const std::string& box, const std::string& s, std::int32_t lo, std::int32_t hi) {
  const std::string range = "a whole number from " + intstr(lo) + " to " + intstr(hi) + ": " + trimblanks(s);
  if (box.empty()) return "Not " + range;
  return box + (box.back() == ':' ? " " : ": ") + "not " + range;
}

namespace {

// A sign and digits only: a whole number, even one too large for 32 bits.
bool wholedigits(const std::string& s) {
  const std::string t = trimblanks(s);
  const std::size_t sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  return t.size() > sign && t.find_first_not_of("0123456789", sign) == std::string::npos;
}

}  // namespace

std::int32_t strtointrange(const std::string& box, const std::string& s, std::int32_t& v, std::int32_t lo,
                           std::int32_t hi, bool showerr, std::int32_t def) {
  std::int32_t i = 0;
  std::int32_t pos = scanint(s, i);
  if (pos == 0 && i >= lo && i <= hi) {
    v = i;
    return 0;
  }
  // One message for every refusal: the box, the range it takes and the text
  // typed, whether the text was a fraction, too large or no number at all.
  if (showerr)
    showerror(box.empty() && pos != 0 && !wholedigits(s) ? smallintmessage(box, s) : intrangemessage(box, s, lo, hi));
  v = def;
  // A number that was read but lies outside the range has no bad character, so 1 stands for the
  // failure. With a range of 1 to 10, "12" returns 1 and "1x" returns 2; v holds def in both
  // cases.
  return pos == 0 ? 1 : pos;
}

namespace {
std::string rangeend(double x) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 0.1 shows as 0.1. That form fits in 32 characters for any double.
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string realrangemessage(const std::string& box, const std::string& s, double lo, double hi, bool loopen) {
  // The ends of a float or double are no range a person gave.
  if (lo <= -FLT_MAX) lo = -DBL_MAX;
  // Float limits are folded into double limits, so the tests below need only one mark for an open
  // end. A range from 0 with no upper end reads "a number from 0 up", and one from 0 to 1 with
  // loopen reads "a number above 0 up to 1".
  if (hi >= FLT_MAX) hi = DBL_MAX;
  std::string what = "a number";
  if (lo > -DBL_MAX && loopen) what += " above " + rangeend(lo) + (hi < DBL_MAX ? " up to " + rangeend(hi) : "");
  else if (lo > -DBL_MAX && hi < DBL_MAX) what += " from " + rangeend(lo) + " to " + rangeend(hi);
  else if (lo > -DBL_MAX) what += " from " + rangeend(lo) + " up";
  else if (hi < DBL_MAX) what += " up to " + rangeend(hi);
  what += ": " + trimblanks(s);
  if (box.empty()) return "Not " + what;
  return box + (box.back() == ':' ? " " : ": ") + "not " + what;
}

std::int32_t strtorealrange(const std::string& box, const std::string& s, extended& v, double lo, double hi,
                            bool showerr, extended def, bool loopen) {
  extended x = 0;
  const std::string t = trimblanks(s);
  // Missing words are refused before scanning, because scanusertext would turn them into 1E38,
  // which a wide range would accept.
  const std::int32_t pos = ismissingstr(t) ? 1 : scanusertext(t, x);
  if (pos == 0 && std::isfinite(x) && (loopen ? x > lo : x >= lo) && x <= hi) {
    v = x;
    return 0;
  }
  if (showerr) showerror(realrangemessage(box, s, lo, hi, loopen));
  v = def;
  return pos == 0 ? 1 : pos;
}

std::int32_t strtosmallint(const std::string& box, const std::string& s, smallint& v, bool showerr, smallint def) {
  std::int32_t i = 0;
  const std::int32_t pos = strtointrange(box, s, i, -32768, 32767, showerr, def);
  // strtointrange leaves either a number within the 16-bit range or def in i, so the cast loses
  // nothing.
  v = static_cast<smallint>(i);
  return pos;
}

std::int32_t strtoint(const std::string& s, std::int32_t& v, bool showerr, std::int32_t def) {
  std::int32_t i = 0;
  std::int32_t pos = scanint(s, i);
  if (pos == 0) {
    v = i;
    return 0;
  }
  if (showerr) showerror("Not a valid integer: " + s);
  // A default of intmissing means no default: v then keeps what the caller had in it.
  if (def != intmissing) v = def;
  return pos;
}

std::int32_t strtobyte(const std::string& s, byte& v, bool showerr, byte def) {
  std::int32_t i = 0;
  std::int32_t pos = scanint(s, i);
  // The text was a proper integer, so there is no bad character to point at and position 1 marks
  // the range failure.
  if (pos == 0 && (i < 0 || i > 255)) pos = 1;
  if (pos == 0) {
    v = static_cast<byte>(i);
    return 0;
  }
  if (showerr) showerror("Not a valid byte value (0 <= x <= 255): " + s);
  v = def;
  return pos;
}

std::int32_t strtosingle(const std::string& s, float& v, bool showerr, float def) {
  extended x = 0;
  std::int32_t pos = scanusertext(s, x);
  // Missing words arrive as 1E38, which is below FLT_MAX, so they pass and are stored as a missing
  // cell.
  if (pos == 0 && std::fabs(x) > FLT_MAX) pos = 1;
  if (pos == 0) {
    v = static_cast<float>(x);
    return 0;
  }
  if (showerr) showerror("Not a valid floating point value: " + s);
  v = def;
  // Every failure returns 1 here, not the position that strtodouble and strtoextended return.
  return 1;
}

std::int32_t strtoextended(const std::string& s, extended& v, bool showerr, extended def) {
  extended x = 0;
  std::int32_t pos = scanusertext(s, x);
  if (pos == 0) {
    v = x;
    return 0;
  }
  if (showerr) showerror("Not a valid floating point value: " + s);
  v = def;
  return pos;
}

std::int32_t strtodouble(const std::string& s, double& v, bool showerr, double def) {
  extended x = 0;
  std::int32_t pos = scanusertext(s, x);
  if (pos == 0 && std::fabs(x) > DBL_MAX) pos = 1;
  if (pos == 0) {
    v = static_cast<double>(x);
    return 0;
  }
  if (showerr) showerror("Not a valid floating point value: " + s);
  v = def;
  return pos;
}

// Uses the letters of strtotyped, and an unknown letter means a 2-byte smallint in both. For E the
// size is that of extended in memory, padding included, not the 10 bytes listed in datatypesize.
std::int32_t typedsize(char typeletter) {
  switch (typeletter) {
    case 'B':
    case 'b':
      return 1;
    case 'D':
    case 'd':
      return 8;
    case 'E':
    case 'e':
      return static_cast<std::int32_t>(sizeof(extended));
    case 'S':
    case 's':
      return 4;
    case 'L':
    case 'l':
    case 'N':
    case 'n':
      return 4;
    default:
      return 2;
  }
}

// x must point to at least typedsize(typeletter) bytes. They are written only on success, so after
// a failure the caller's earlier value is still there and serves as the default the warning speaks
// of.
smallint strtotyped(const std::string& s, void* x, char typeletter, bool warn) {
  if (s.empty()) {
    // Empty text has its own code, -1, and gives no warning even when warn is set.
    convstatus = -1;
    return -1;
  }
  char t = typeletter >= 'a' && typeletter <= 'z' ? static_cast<char>(typeletter - 32) : typeletter;
  // The missing words are tested on the text as typed, so "." is missing here
  // as in the other real converters.
  std::string text = ismissingstr(s) ? std::string("1E38") : (s.front() == '.' ? "0" + s : s);
  convstatus = 0;
  if (t == 'D' || t == 'E' || t == 'S') {
    extended v = 0;
    if (scanreal(text, v) != 0) convstatus = 1;
    else if (t == 'D' && std::fabs(v) > DBL_MAX) convstatus = 1;
    else if (t == 'S' && std::fabs(v) > FLT_MAX) convstatus = 1;
    if (convstatus == 0) {
      if (t == 'D') {
        double d = static_cast<double>(v);
        // Copying bytes puts no alignment demand on x, so it may point into a packed record.
        std::memcpy(x, &d, sizeof d);
      } else if (t == 'E') std::memcpy(x, &v, sizeof v);
      else {
        float f = static_cast<float>(v);
        std::memcpy(x, &f, sizeof f);
      }
    }
  } else {
    std::int32_t i = 0;
    // A missing word has become "1E38" by now, which scanint refuses at the E, so the whole-number
    // types have no missing value here.
    convstatus = scanint(text, i);
    // Values that the target cannot hold fail instead of wrapping.
    if (convstatus == 0) {
      if (t == 'B') {
        if (i < 0 || i > 255) convstatus = 1;
        else {
          byte b = static_cast<byte>(i);
          std::memcpy(x, &b, 1);
        }
      } else if (t == 'L' || t == 'N') {
        std::memcpy(x, &i, sizeof i);
      } else {
        if (i < -32768 || i > 32767) convstatus = 1;
        else {
          smallint h = static_cast<smallint>(i);
          std::memcpy(x, &h, sizeof h);
        }
      }
    }
  }
  if (convstatus != 0) {
    if (warn) warnok("Warning: " + s + " is not a valid number. Default selected.");
    // The position from scanint is folded into 1, leaving just three results: 0, 1 and -1.
    convstatus = 1;
  }
  return static_cast<smallint>(convstatus);
}

std::int32_t strtointdef(const std::string& s, std::int32_t def) {
  std::int32_t i = 0;
  // The scan position stays in convstatus, which lets a caller tell a typed number from a default
  // of the same value.
  convstatus = scanint(s, i);
  return convstatus == 0 ? i : def;
}

std::int32_t intsetting(const std::string& s, std::int32_t def) {
  const std::string t = trimblanks(s);
  std::int32_t v = 0;
  // Three outcomes follow from here: "12" is returned, "12.5" and empty text give def, and
  // "99999999999" throws because it is a whole number that does not fit.
  if (scanint(t, v) == 0) return v;
  // Only a number's own digits can fail by size; any other text is no
  // number and takes the default.
  const std::size_t digits = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
  if (t.size() > digits && t.find_first_not_of("0123456789", digits) == std::string::npos)
    throw efailure("Not a valid integer: " + s);
  return def;
}

extended strtoextdef(const std::string& s, extended def) {
  extended v = def;
  // Missing words and empty text count as read, so they give 1E38 and not def; def is for text
  // that is no number.
  strtoextended(s, v, false, def);
  return v;
}

// Unreadable text and missing words both end as 1E38, so callers need only the usual missing test.
double strtoreal(const std::string& s) {
  double v = 1E38;
  strtodouble(s, v, false, 1E38);
  return v;
}

bool isnumeric(const std::string& s) {
  extended v = 0;
  // The text goes to scanreal without the missing-word step, so "NA" and empty text are not
  // numeric. Leading blanks pass, trailing ones do not.
  convstatus = scanreal(s, v);
  return convstatus == 0;
}

// ---- number formatting -----------------------------------------------------

std::string intstr(std::int64_t i, std::int32_t w) {
  std::string s;
  appendint(s, i, w);
  return s;
}

// The NA text is not padded to w, unlike the numbers.
std::string intstrna(std::int64_t i, std::int32_t w) { return i == intmissing ? std::string("NA") : intstr(i, w); }

void appendint(std::string& out, std::int64_t i, std::int32_t w) {
  // The longest 64-bit value takes 20 characters with its sign. A number wider than w is written
  // in full.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, i);
  const auto len = static_cast<std::int32_t>(res.ptr - buf);
  if (w > len) out.append(static_cast<std::size_t>(w - len), ' ');
  out.append(buf, res.ptr);
}

namespace {

// The rare values: past 1E18, more than 19 decimals, not finite. d is
// already resolved and x is not -0.
std::string realstrslow(std::int32_t d, extended x) {
  // to_chars does not depend on the locale, so the point stays "." under any setting.
  std::string buf;
  if (std::isfinite(x) && std::fabs(x) >= 1E18L) {
    // Past 18 significant digits an extended value carries binary noise; show
    // those digits and zeros after them.
    char sci[64];
    // A precision of 17 after the first digit gives the 18 significant digits.
    auto res = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 17);
    std::string t(sci, res.ptr);
    std::size_t e = t.find('e');
    int exponent = std::atoi(t.c_str() + e + 1);
    if (t[0] == '-') buf += '-';
    std::string digits;
    for (std::size_t k = 0; k < e; ++k)
      if (t[k] >= '0' && t[k] <= '9') digits += t[k];
    // The exponent plus one is the count of whole digits, at least 19 here, so resizing only adds
    // zeros. For 1.5E18 the 18 digits collected grow to 1500000000000000000.
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    buf += digits;
    if (d > 0) buf += "." + std::string(static_cast<std::size_t>(d), '0');
  } else {
    // Below 1E18 the sign, whole digits and point fit easily in the 64 extra places, so only the
    // decimals have to enlarge the buffer.
    buf.assign(64 + static_cast<std::size_t>(d > 0 ? d : 0), '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, d);
    buf.resize(res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - buf.data()) : 0);
  }
  return buf;
}

__extension__ using uint128 = unsigned __int128;

constexpr std::int32_t fastdecimals = 19;

// Entry k is 5 to the power k. The matching power of two is applied by shifting, so no table of
// powers of ten is needed.
constexpr std::uint64_t fivepowers[fastdecimals + 1] = {
    1ULL,          5ULL,           25ULL,           125ULL,          625ULL,           3125ULL,          15625ULL,
    78125ULL,      390625ULL,      1953125ULL,      9765625ULL,      48828125ULL,      244140625ULL,     1220703125ULL,
    6103515625ULL, 30517578125ULL, 152587890625ULL, 762939453125ULL, 3814697265625ULL, 19073486328125ULL};

// The digits of v, written backwards from end; returns the first.
char* digitsbefore(char* end, uint128 v) {
  while (v >> 64 != 0) {
    // Nineteen digits at a time while v needs more than 64 bits.
    constexpr std::uint64_t chunk = 10000000000000000000ULL;
    std::uint64_t low = static_cast<std::uint64_t>(v % chunk);
    v /= chunk;
    // All nineteen places are written, zeros included, because higher digits still go in front.
    // Stopping once low is 0 would lose zeros in the middle of the number.
    for (int k = 0; k < 19; ++k) {
      *--end = static_cast<char>('0' + low % 10);
      low /= 10;
    }
  }
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t u = static_cast<std::uint64_t>(v);
  // Two digits are looked up per division, which halves the number of divisions.
  while (u >= 100) {
    const std::uint64_t two = u % 100;
    u /= 100;
    end -= 2;
    std::memcpy(end, pairs + 2 * two, 2);
  }
  if (u >= 10) {
    end -= 2;
    std::memcpy(end, pairs + 2 * u, 2);
  } else *--end = static_cast<char>('0' + u);
  return end;
}

// The exact value m 2^e (|m 2^e| < 1E18, 0 <= d <= 19) times 10^d rounded
// half to even, which is what to_chars gives with a precision:
// m 2^e 10^d = m 5^d 2^(e + d), at most 2^109 before the shift and below
// 1E37 after it.
std::size_t fixedfast(char* buf, std::int32_t d, std::uint64_t m, std::int32_t e, bool negative) {
  // As an extended, 0.125 has m = 2^63 and e = -66. With d = 2, p is 25 times 2^63 and s is -64,
  // so n is 12 and the rest is exactly half. Since 12 is even it stays, and the text is "0.12".
  const uint128 p = static_cast<uint128>(m) * fivepowers[static_cast<std::size_t>(d)];
  const std::int32_t s = e + d;
  // n stays 0 for a right shift of 128 or more. The product is below 2^109, so such a value is far
  // under one half, and shifting a 128-bit number that far is undefined.
  uint128 n = 0;
  if (s >= 0) n = p << s;
  else if (-s < 128) {
    const std::int32_t r = -s;
    n = p >> r;
    const uint128 rest = p & ((static_cast<uint128>(1) << r) - 1), half = static_cast<uint128>(1) << (r - 1);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }
  char digits[48];
  char* const end = digits + sizeof digits;
  char* first = digitsbefore(end, n);
  // At least one digit before the point.
  while (end - first < d + 1) *--first = '0';
  char* o = buf;
  if (negative) *o++ = '-';
  // The last d digits are the decimals. For 12 with d = 2 the zero fill above has made "012",
  // which leaves one digit before the point.
  const std::ptrdiff_t whole = (end - first) - d;
  std::memcpy(o, first, static_cast<std::size_t>(whole));
  o += whole;
  if (d > 0) {
    *o++ = '.';
    std::memcpy(o, first + whole, static_cast<std::size_t>(d));
    o += d;
  }
  return static_cast<std::size_t>(o - buf);
}

std::size_t fixedfast(char* buf, std::int32_t d, extended x) {
  std::uint64_t m = 0;
  std::int32_t e = 0;
  if constexpr (std::numeric_limits<extended>::digits == 64 && std::endian::native == std::endian::little) {
    // The x87 layout: the 64-bit significand with its leading bit, then sign
    // and a biased exponent (0 for subnormals, which scale as exponent 1).
    std::uint16_t top = 0;
    std::memcpy(&m, &x, sizeof m);
    std::memcpy(&top, reinterpret_cast<const char*>(&x) + sizeof m, sizeof top);
    // The bias is 16383, and 63 more accounts for reading the significand as an integer. For 1.0
    // the stored exponent is 16383 and m is 2^63, so e is -63 and the product is 1.
    e = std::max<std::int32_t>(top & 0x7FFF, 1) - 16383 - 63;
  } else {
    int k = 0;
    const extended f = std::frexp(std::fabs(x), &k);
    // frexp gives a fraction from 0.5 up to but not including 1, or 0, so scaling it by 2^64 stays
    // within 64 bits.
    m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    e = k - 64;
  }
  return fixedfast(buf, d, m, e, std::signbit(x));
}

// The same for a double: its 53-bit significand, the leading bit implicit
// except in subnormals.
std::size_t fixedfast(char* buf, std::int32_t d, double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) m |= std::uint64_t{1} << 52;
  // 1075 is the bias 1023 plus the 52 fraction bits. For 1.0 the biased exponent is 1023 and m is
  // 2^52, so e is -52. Subnormals use exponent 1 without the leading bit.
  return fixedfast(buf, d, m, std::max(biased, 1) - 1075, (bits >> 63) != 0);
}

void padded(std::string& out, std::int32_t w, const char* buf, std::size_t len) {
  if (w > static_cast<std::int32_t>(len)) out.append(static_cast<std::size_t>(w) - len, ' ');
  out.append(buf, len);
}

constexpr std::int32_t maxdecimals = reportdecimalsmax, maxwidth = reportwidthmax;

}  // namespace

void appendreal(std::string& out, std::int32_t w, std::int32_t d, extended x) {
  if (x >= missingthreshold) {
    // The symbol is added as it is, without padding to w. A NaN fails the comparison above and
    // goes on to realstrslow.
    out += missingsymbol;
    return;
  }
  // Clamping has to come before the sign change below, since the lowest 32-bit integer has no
  // positive counterpart.
  d = std::clamp<std::int64_t>(d, -maxdecimals, maxdecimals);
  w = std::min(w, maxwidth);
  // A negative d asks for decimals only where they are needed: with -3, 2 prints as "2" and 2.5 as
  // "2.500".
  if (d < 0) d = decimalsfor(-d, x);
  if (x == 0) x = 0;  // no "-0"
  if (d <= fastdecimals && std::fabs(x) < 1E18L) {
    char buf[64];
    padded(out, w, buf, fixedfast(buf, d, x));
    return;
  }
  const std::string buf = realstrslow(d, x);
  padded(out, w, buf.data(), buf.size());
}

float firstsinglefrom(extended limit) {
  // The cast may land on either side of limit. The first loop climbs until t is not below it, and
  // the second steps down while the next lower float still qualifies, so the result is the
  // smallest float at or above limit. Floats can then be compared with it directly, giving the
  // same answer as against limit.
  float t = static_cast<float>(limit);
  while (static_cast<extended>(t) < limit) t = std::nextafter(t, std::numeric_limits<float>::infinity());
  while (static_cast<extended>(std::nextafter(t, -std::numeric_limits<float>::infinity())) >= limit)
    t = std::nextafter(t, -std::numeric_limits<float>::infinity());
  return t;
}

void appendrealdouble(std::string& out, std::int32_t w, std::int32_t d, double x) {
  // Where appendreal would clamp, pick decimals, fold -0 or leave the fast
  // path, it is called as it is; elsewhere no extended arithmetic is needed.
  if (d < 0 || d > fastdecimals || w > maxwidth || x == 0 || !(std::fabs(x) < 1E18)) {
    // The negated comparison also sends NaN here, and missing values arrive by their size, so the
    // missing symbol is handled in one place.
    appendreal(out, w, d, static_cast<extended>(x));
    return;
  }
  char buf[64];
  padded(out, w, buf, fixedfast(buf, d, x));
}

std::string realstr(std::int32_t w, std::int32_t d, extended x) {
  std::string s;
  appendreal(s, w, d, x);
  return s;
}

std::string nonzerorealstr(std::int32_t w, std::int32_t d, extended x) {
  std::string s = realstr(w, d, x);
  if (x == 0 || !std::isfinite(x) || x >= missingthreshold) return s;
  // One digit from 1 to 9 proves the value is visible. Otherwise the rounded text is all zeros:
  // 0.0004 with three decimals gives "0.000" and is rewritten as "4e-04".
  for (char c : s)
    if (c >= '1' && c <= '9') return s;
  char text[64];
  auto r = std::to_chars(text, text + sizeof text, static_cast<float>(x));
  // A value too small for a float becomes 0 there, so its text is taken from the double instead.
  if (r.ec != std::errc() || static_cast<float>(x) == 0) {
    r = std::to_chars(text, text + sizeof text, static_cast<double>(x));
  }
  return padleft(std::string(text, r.ptr), w);
}

std::string significantstr(std::int32_t w, std::int32_t d, extended x) {
  const double v = static_cast<double>(x);
  const double a = std::fabs(v);
  // The fixed form is kept from 10^(2 - d) up, where at least three significant digits show. With
  // d = 3 that limit is 0.1, so 0.01234 is written as 1.2340E-02.
  if (!std::isfinite(v) || a >= 1E37 || v == 0 || a >= std::pow(10.0, 2 - d)) return realstr(w, d, x);
  char text[32];
  std::snprintf(text, sizeof text, "%.4E", v);
  return padleft(text, w);
}

std::string computedstr(std::int32_t w, std::int32_t d, extended x, bool significant) {
  const double v = static_cast<double>(x);
  if (std::isfinite(v) && std::fabs(v) < 1E18) {
    std::string t = significant ? significantstr(w, d, x) : realstr(w, d, x);
    // Text wider than its column falls through to the exponent form. With w = 10 and d = 3,
    // 12345678.5 would need 12 characters and becomes 1.2346E+07. A w of 0 or less sets no limit.
    if (w <= 0 || static_cast<std::int32_t>(t.size()) <= w) return t;
  }
  // Past 1E18 the fixed form would show digits the value does not have, and
  // from 1E37 on the cell printers take it for the missing code.
  char text[32];
  std::snprintf(text, sizeof text, "%.4E", v);
  return padleft(text, w);
}

// Has no missing test and no width, unlike appendreal: 1E38 is written out as a 1 with 38 zeros.
std::string fixedstr(std::int32_t d, extended x) {
  d = std::clamp<std::int32_t>(d, -maxdecimals, maxdecimals);
  if (d < 0) d = decimalsfor(-d, x);
  if (x == 0) x = 0;  // no "-0"
  return realstrslow(d, x);
}

std::string commatext(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& s = items[i];
    // An empty item among others is written as a pair of quotes. A single empty item gives empty
    // text, the same as an empty list.
    bool quote = s.empty() && items.size() > 1;
    // Reading unsigned bytes keeps those of UTF-8 letters from counting as control characters and
    // forcing quotes.
    for (unsigned char c : s)
      if (c <= ' ' || c == '"' || c == ',') quote = true;
    if (i) out += ',';
    out += quote ? doublequoted(s) : s;
  }
  return out;
}

std::string doublequoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (char c : s) {
    // A quote inside is written twice, so a"b becomes "a""b"; splitcommatext turns the pair back
    // into one.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::vector<std::string> splitcommatext(const std::string& s) {
  std::vector<std::string> items;
  // Empty text means no items, not one empty item.
  if (s.empty()) return items;
  std::size_t i = 0;
  for (;;) {
    std::string item;
    if (i < s.size() && s[i] == '"') {
      // A quoted part may contain commas and doubled quotes. If the closing quote never comes, the
      // item runs to the end of the text.
      for (++i; i < s.size(); ++i) {
        if (s[i] != '"') item += s[i];
        else if (i + 1 < s.size() && s[i + 1] == '"') item += s[++i];
        else {
          ++i;
          break;
        }
      }
      while (i < s.size() && s[i] != ',') item += s[i++];  // text after a closing quote stays
    } else {
      while (i < s.size() && s[i] != ',') item += s[i++];
    }
    items.push_back(std::move(item));
    // The end is tested after the item is stored and before the comma is skipped, so "a," gives
    // two items, "a" and an empty one.
    if (i >= s.size()) break;
    ++i;  // the comma
  }
  return items;
}

}  // namespace vt
