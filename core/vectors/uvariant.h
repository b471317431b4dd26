#pragma once
// A dynamically typed value: empty, null, 32-bit integer, 64-bit integer, real,
// currency, text or truth value. The vectors and matrices exchange single
// values through it and the variant vector stores it in its cells.
//
// Conversions follow one set of rules for every container:
// - to a number: integers and reals as they are (reals round to the nearest
//   integer, halves to even, when an integer is asked for); true is 1 and
//   false 0; a text is read as a number ("." as decimal point, blanks around
//   it allowed); empty is 0. Null, a text that is no number and an integer
//   that does not fit raise evarianterror.
// - to a truth value: numbers are true when not 0; the texts "true" and
//   "false" in any letter case, or a numeric text; empty is false.
// - to text: integers in decimal, reals in general format with up to 15
//   significant digits ("2.5", "1E38"), truth values "True" and "False",
//   empty and null the empty text.
// Reals keep extended precision, so a value read from an extended vector and
// looked up again is found.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// A variant that cannot take the asked type (a text that is no number, null
// as a number, an integer out of range).
struct evarianterror : efailure {
  using efailure::efailure;
};

enum class varkind : std::uint8_t { empty, null, integer, int64, real, currency, string, boolean };

// Name of a kind for messages: "Empty", "Null", "Integer", "Int64", "Real",
// "Currency", "String", "Boolean".
const char* varkindname(varkind k);

class tvariant {
 public:
  tvariant() = default;  // empty (unassigned)
  tvariant(std::int32_t v) : k_(varkind::integer), i_(v) {}
  tvariant(std::int64_t v) : k_(varkind::int64), i_(v) {}
  tvariant(double v) : k_(varkind::real), r_(v) {}
  tvariant(long double v) : k_(varkind::real), r_(v) {}
  tvariant(bool v) : k_(varkind::boolean), i_(v ? 1 : 0) {}
  tvariant(const std::string& s) : k_(varkind::string), s_(s) {}
  tvariant(std::string&& s) : k_(varkind::string), s_(std::move(s)) {}
  tvariant(const char* s) : k_(varkind::string), s_(s) {}

  static tvariant null();
  // Currency is a fixed-point number with 4 decimals (scaled 64-bit integer).
  static tvariant currency(long double v);

  varkind kind() const { return k_; }
  bool isempty() const { return k_ == varkind::empty; }
  bool isnull() const { return k_ == varkind::null; }
  bool isstring() const { return k_ == varkind::string; }
  // Integer, 64-bit integer, real, currency or truth value.
  bool isnumeric() const;
  // A number, or a text that reads as one.
  bool hasnumber() const;

  std::int32_t toint() const;    // raises evarianterror outside the 32-bit range
  std::int64_t toint64() const;  // raises evarianterror outside the 64-bit range
  double todouble() const;
  long double toextended() const;
  bool tobool() const;
  std::string tostring() const;

  // Three-way comparison: numbers (and texts that read as numbers, against
  // numbers) compare by value, texts against texts by character codes, a
  // number against a non-numeric text as texts. Empty counts as 0 against a
  // number and as the empty text against a text; null equals null and sorts
  // before everything else. Result <0, 0 or >0.
  int compare(const tvariant& b) const;

  friend bool operator==(const tvariant& a, const tvariant& b) { return a.compare(b) == 0; }
  friend bool operator!=(const tvariant& a, const tvariant& b) { return a.compare(b) != 0; }
  friend bool operator<(const tvariant& a, const tvariant& b) { return a.compare(b) < 0; }
  friend bool operator>(const tvariant& a, const tvariant& b) { return a.compare(b) > 0; }
  friend bool operator<=(const tvariant& a, const tvariant& b) { return a.compare(b) <= 0; }
  friend bool operator>=(const tvariant& a, const tvariant& b) { return a.compare(b) >= 0; }

  // Same kind and same stored value (no conversion): 2 and 2.0 differ here.
  bool identical(const tvariant& b) const;

 private:
  varkind k_ = varkind::empty;
  std::int64_t i_ = 0;  // integer, int64, boolean (0/1), currency (value x 10000)
  long double r_ = 0;   // real
  std::string s_;       // string

  [[noreturn]] void fail(const char* target) const;
};

// Real in general format with up to 15 significant digits, exponent as in
// "1E38" or "1E-5" (no plus sign, no leading zeros).
std::string floattostr(long double x);

// Reads a whole text as a number ("." decimal point, blanks around it
// allowed); false when it is no number.
bool texttoextended(const std::string& s, long double& v);
// Reads a whole text as a decimal integer of at most 64 bits (sign allowed,
// blanks around it allowed); false when it is no integer or does not fit.
bool texttoint64(const std::string& s, std::int64_t& v);

}  // namespace vt
