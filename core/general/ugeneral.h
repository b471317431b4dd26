#pragma once
// General helpers used everywhere: message boxes, numeric helpers, text
// utilities, text-to-number conversions and report number formatting.
//
// Text is UTF-8. Character parameters are code points (char32_t, so a plain
// 'x' literal works); character sets are std::string_view texts listing their
// characters (e.g. " ,\t"), and only characters up to U+00FF can belong to a
// set. Positions (error positions, firstdigitpos) are 1-based byte positions
// into the std::string; the lengths of padleft/padright count characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// Message boxes (through the platform's message handler).
bool warnokcancel(const std::string& text);  // true when the user did not choose OK
bool askyesno(const std::string& text);      // true when the user chose Yes
void showerror(const std::string& text);

// ---- numeric helpers -------------------------------------------------------

bool nonzero(extended x);                  // abs(x) > 0.0003
extended logten(extended x);               // ln x / ln 10 for x > 0, else 0
extended powerof(extended x, extended y);  // exp(y ln|x|); 0 for x = 0, x for y = 1, 1 for y = 0
std::int32_t imin(std::int32_t a, std::int32_t b);
std::int32_t imax(std::int32_t a, std::int32_t b);
extended rmin(extended a, extended b);
extended rmax(extended a, extended b);
extended mean2(extended a, extended b);
extended transfersign(extended x, extended y);  // abs(x) when y > 0, else -abs(x)
extended pythag(extended a, extended b);        // sqrt(a^2 + b^2) without overflow
bool isinteger(extended x);                     // x equals its truncation

// Operators that commands pick by the user's choice and pass to their loops.
using realcompare = bool (*)(extended, extended);
using realcombine = extended (*)(extended, extended);
bool rless(extended a, extended b);
bool rgreater(extended a, extended b);
bool rlessequal(extended a, extended b);
bool rgreaterequal(extended a, extended b);
bool nearlyequal(extended a, extended b);  // abs(a - b) < 0.0003
bool notnearlyequal(extended a, extended b);
extended radd(extended a, extended b);
extended rmult(extended a, extended b);

// The value stored when x goes into an integer datatype: 0 for missing, halves
// to even, low 8/16 bits for byte/smallint; 0 when it cannot be rounded or dt
// is not an integer type.
std::int32_t roundtotype(datatype dt, extended x);
// The widest cell and the most decimals a report prints (the ranges of the
// width-of-columns and decimals settings): past them every report would
// build gigabyte cells.
constexpr std::int32_t reportwidthmax = 255, reportdecimalsmax = 40;
std::int32_t printwidth(std::int32_t d, extended x);  // characters for x with d decimals, plus a blank
std::int32_t rangewidth(std::int32_t d, extended lo, extended hi);
std::int32_t decimalsfor(std::int32_t d, extended x);  // 0 for whole x, else d

// ---- text utilities --------------------------------------------------------

std::string iifstr(bool flag, const std::string& a, const std::string& b);
std::string textbefore(const std::string& s, char32_t ch);  // s itself when ch is absent
// Every old replaced by nw; nw = 0 deletes every old.
std::string replacechar(const std::string& s, char32_t old, char32_t nw);
std::string deletechar(const std::string& s, char32_t ch);
std::string quotestr(const std::string& s);  // dequote(s, '"') in double quotes
// s in double quotes with each quote inside doubled, as the word splitters
// read it back whole.
std::string doublequoted(std::string_view s);
char32_t lastchar(const std::string& s);       // 0 for the empty text
std::string reversestr(const std::string& s);  // by characters
std::string trimleftset(const std::string& s, std::string_view set);
std::string ltrimset(const std::string& s, std::string_view set);
std::string trimrightset(const std::string& s, std::string_view set);
std::string trimset(const std::string& s, std::string_view set);
std::string trimcontrols(const std::string& s);  // blanks and control characters at both ends
// s without leading and trailing blanks (spaces only; tabs are kept).
inline std::string trimblanks(const std::string& s) { return trimset(s, " "); }
std::string removeset(const std::string& s, std::string_view set);
std::string ucase(const std::string& s);                               // ASCII and Latin-1 letters
std::string asciilower(const std::string& s);                          // A-Z only: for names compared ignoring case
std::string yesno(bool b);                                             // "YES" / "NO"
bool containsci(const std::string& sub, const std::string& s);         // s contains sub, any letter case
std::string removetext(const std::string& s, const std::string& sub);  // every sub, any letter case
bool isblankstr(const std::string& s);                                 // the empty text only
std::string padleftwith(const std::string& s, std::int32_t n, char32_t ch = U' ');
std::string padleft(const std::string& s, std::int32_t n, char32_t ch = U' ');
std::string padright(const std::string& s, std::int32_t n, char32_t ch = U' ');
// Drops a leading ch, then the first remaining ch when it is the last character.
std::string dequote(const std::string& s, char32_t ch);
std::int32_t firstdigitpos(const std::string& s);  // 1-based, 0 when there is no digit
std::string replicate(const std::string& s, std::int32_t n);
std::string dashes(std::int32_t n);
// The platform's comma text of a list: items with blanks, commas or quotes
// in double quotes (inner quotes doubled), joined by commas.
std::string commatext(const std::vector<std::string>& items);
// The items of a comma text; the empty text gives none.
std::vector<std::string> splitcommatext(const std::string& s);

// ---- text to values --------------------------------------------------------

// Status of strtobool, strtotyped, strtointdef and isnumeric; the tokenizers read it.
extern std::int32_t convstatus;

bool ismissingstr(const std::string& s);  // "", "?...", "MISSING", "NA", "." in any case
bool istruestr(const std::string& s);
bool isfalsestr(const std::string& s);
// b := keyword value (convstatus 0), else default (convstatus 1, warning box when warn).
smallint strtobool(const std::string& s, bool& b, bool warn, bool def);

// Typed converters: they return the 1-based error position (0 on success),
// store the default on failure and show an error box when showerr is set.
// Integers: optional leading blanks, optional sign, decimal digits.
// Reals: optional leading blanks, sign, digits with "." and an optional
// exponent, always "." as separator; missing words convert as 1E38.
// A count typed in the box captioned box ("Minimum size:"): its error names
// the box, "Minimum size: not a valid whole number: abc". An empty box is a
// text from no box (a script's word): "Not a valid small integer: abc".
// A number outside -32768..32767 is refused naming the range and the text,
// "Minimum size: not a whole number from -32768 to 32767: 70000", never cut
// to its low 16 bits.
std::int32_t strtosmallint(const std::string& box, const std::string& s, smallint& v, bool showerr, smallint def);
std::string smallintmessage(const std::string& box, const std::string& s);
// The same for a whole number that must lie in lo..hi (a 32-bit count or
// seed: the whole range of 32 bits); the error position, 1 for a number
// outside the range.
std::int32_t strtointrange(const std::string& box, const std::string& s, std::int32_t& v, std::int32_t lo,
                           std::int32_t hi, bool showerr, std::int32_t def);
std::string intrangemessage(const std::string& box, const std::string& s, std::int32_t lo, std::int32_t hi);
// A real number typed in a box that must lie in lo..hi (either end open at
// -DBL_MAX or DBL_MAX), refused as "Alpha: not a number from 0 to 1: 2";
// with loopen lo itself is refused too ("Gamma: not a number above 1: 1",
// a factor or tolerance that must exceed it); a missing word is no number
// here.
std::int32_t strtorealrange(const std::string& box, const std::string& s, extended& v, double lo, double hi,
                            bool showerr, extended def, bool loopen = false);
std::string realrangemessage(const std::string& box, const std::string& s, double lo, double hi, bool loopen = false);
// On failure the default is stored only when it is not 2147483647.
std::int32_t strtoint(const std::string& s, std::int32_t& v, bool showerr, std::int32_t def);
std::int32_t strtobyte(const std::string& s, byte& v, bool showerr, byte def);      // 1 for an integer outside 0..255
std::int32_t strtosingle(const std::string& s, float& v, bool showerr, float def);  // 0 or 1
std::int32_t strtoextended(const std::string& s, extended& v, bool showerr, extended def);
std::int32_t strtodouble(const std::string& s, double& v, bool showerr, double def);

// Converts s into the variable at x, whose type the letter names (either case):
// "B" byte, "D" double, "E" extended (a long double), "S" single, "L"/"N" 32-bit integer, any
// other letter 16-bit integer. Returns convstatus: 0 success, 1 failure (x keeps
// its old value; warning box when warn), -1 for the empty text.
smallint strtotyped(const std::string& s, void* x, char typeletter, bool warn);
std::int32_t typedsize(char typeletter);  // bytes strtotyped writes for the letter

std::int32_t strtointdef(const std::string& s, std::int32_t def);  // sets convstatus
// A whole number that a person typed (a count, a size, a seed), as
// strtointdef reads it (blanks around it dropped; a text that is no number
// gives def), except that a number too large for 32 bits fails with efailure
// "Not a valid integer: <s>": refused, where strtointdef would take it as
// the default without a word.
std::int32_t intsetting(const std::string& s, std::int32_t def);
extended strtoextdef(const std::string& s, extended def);
double strtoreal(const std::string& s);  // default 1E38
bool isnumeric(const std::string& s);    // sets convstatus

// ---- number formatting -----------------------------------------------------

std::string intstr(std::int64_t i, std::int32_t w = 0);    // right-aligned in w, never cut
std::string intstrna(std::int64_t i, std::int32_t w = 0);  // "NA" for 2147483647
// x in fixed point with d decimals right-aligned in w; d < 0 uses decimalsfor(-d, x);
// missingsymbol (unpadded) for missing x. d is taken within -40..40 and w
// at most 255.
std::string realstr(std::int32_t w, std::int32_t d, extended x);
// realstr(w, d, x), but a value other than 0 that d decimals would write as
// zero ("0.000" for 1E-30) is written in the shortest form that reads back
// as the same single ("1e-30"), right-aligned in w: what a writer that
// chose d itself writes, so that no tie is written as no tie.
std::string nonzerorealstr(std::int32_t w, std::int32_t d, extended x);
// realstr(w, d, x) where d decimals show at least three significant digits
// of x; otherwise five of them in exponent form ("1.0200E-08"), right-aligned
// in w: a statistic of data in small units keeps its digits.
std::string significantstr(std::int32_t w, std::int32_t d, extended x);
// A computed value that is never the missing code (a determinant of large
// cells is no missing cell): realstr(w, d, x), or significantstr when
// significant, while |x| < 1E18 and the text fits w (any text when w is 0);
// else five significant digits in exponent form ("8.5000E+47"), right-aligned
// in w.
std::string computedstr(std::int32_t w, std::int32_t d, extended x, bool significant);
// x in fixed point with d decimals and no padding, a missing value too (as
// its digits, "100000000000000000000000000000000000000.000" for 1E38 and 3
// decimals): for the report lines that show the missing value itself.
std::string fixedstr(std::int32_t d, extended x);
// intstr and realstr appended to out: the long tables build each line in one
// buffer instead of a string per cell.
void appendint(std::string& out, std::int64_t i, std::int32_t w = 0);
void appendreal(std::string& out, std::int32_t w, std::int32_t d, extended x);
// The first single not below limit: for a single v, v < limit as extended
// exactly when v < firstsinglefrom(limit), so a pass over single cells
// compares without widening each.
float firstsinglefrom(extended limit);
// appendreal of a double, the same text; the common cells (|x| < 1E18, up to
// 19 decimals) without extended arithmetic.
void appendrealdouble(std::string& out, std::int32_t w, std::int32_t d, double x);

}  // namespace vt
