// The first-generation half of the number lists: 16-bit-era vectors filled
// through the character tokenizer, dataset vectors read through the
// first-generation header of a temporary single-precision matrix and the
// typed data file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utdsformat.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utivec.h"
#include "core/firstgen/uvector.h"
#include "textio/unumlist.h"
#include "textio/unumlistwords.h"
#include "textio/uparser.h"
#include "platform/system/messages.h"

namespace vt {

using namespace numlistwords;

namespace {

// The most a first-generation list holds; growing past it ends the list with
// a message, so a range such as "1 TO 1E9" ends instead of running on.
constexpr std::int32_t maxlist = 32767;

// A vector of whole numbers: every kind but the real ones.
bool integervector(const vector& v) {
  return dynamic_cast<const cellvector<float>*>(&v) == nullptr &&
         dynamic_cast<const cellvector<extended>*>(&v) == nullptr;
}

std::int32_t clamplist(extended x) {
  if (!(x >= 0)) return 0;
  return x > maxlist ? maxlist : static_cast<std::int32_t>(x);
}

// A bound, step or count: a number that is not the missing value.
bool boundvalue(const std::string& t, extended& x) {
  extended v = 0;
  if (strtoextended(t, v, false, 0) != 0 || v >= missingthreshold) return false;
  x = v;
  return true;
}

class listbuilder {
 public:
  listbuilder(vector& v, const std::string& text) : v_(v), text_(text) {}

  // 0, or the status of the refusal or failed allocation that ended the list.
  smallint status = 0;

  // Appends lo, lo +- step, ... while within hi; false when the parse must end.
  bool emit(extended lo, extended hi, extended step) {
    if (step < 0) {
      // Such a step walks away from its bound for ever.
      showerror("ERROR: Step in a number list must be positive: " + text_);
      status = 1;
      return false;
    }
    if (step == 0) return true;
    // The slack keeps a fractional step from losing its last value to rounding.
    const extended whole = std::floor(std::fabs(hi - lo) / step + 1E-9L);
    const extended dir = hi >= lo ? 1 : -1;
    for (extended i = 0; i <= whole; ++i)
      if (!append(lo + dir * i * step)) return false;
    return true;
  }

 private:
  bool append(extended x) {
    if (v_.n >= v_.allocn) {
      if (v_.allocn >= maxlist) {
        showerror(toolongnumlist(maxlist, text_));
        status = 1;
        return false;
      }
      // Doubling: a long range costs a few reallocations, not one per ten numbers.
      status = v_.realloc(std::min(std::max(2 * v_.allocn, 16), maxlist));
      if (status != 0) return false;
    }
    ++v_.n;
    v_.fput(v_.n, x);
    return true;
  }

  vector& v_;
  const std::string& text_;
};

// The optional "BY s" after a range or count; false when s is no number.
bool stepclause(parser& p, extended& step) {
  p.nexttoken();
  if (p.lasttoken != "BY") {
    p.replacetoken();
    return true;
  }
  p.nexttoken();
  if (!boundvalue(p.lasttoken, step)) {
    step = missingvalue;
    return false;
  }
  return true;
}

bool islistword(const std::string& t, bool identity) {
  return t == "ALL" || t == "FIRST" || t == "LAST" || t == "NONE" || t == "NOT" || (identity && t == "IDENTITY") ||
         isint(t) || ishyphenrange(t);
}

bool isint16(const std::string& t, std::int32_t& k) { return isint(t, k) && k >= -32768 && k <= 32767; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Row index, column index or the diagonal of the first level into out, count
// values of memory type m; false when a load could not convert. Node lists
// have rows of varying length, so they are read row after row; every other
// stored type is found by its position.
template <class T>
bool readrcd(ufile& f, T* out, datatype m, char letter, std::int32_t index, std::int32_t nr, std::int32_t nc) {
  const std::int32_t count = letter == 'R' ? nc : letter == 'C' ? nr : std::min(nr, nc);
  bool ok = true;
  if (f.dt == nodelistdt) {
    auto row = std::make_unique<T[]>(static_cast<std::size_t>(std::max(nc, 1)));
    const std::int32_t rows = letter == 'R' ? index : count;
    for (std::int32_t i = 1; i <= rows; ++i) {
      ok = f.loadtyped(row.get(), m, nc) && ok;
      if (letter == 'R' && i == index) std::copy(row.get(), row.get() + nc, out);
      if (letter == 'C') out[i - 1] = row[static_cast<std::size_t>(index - 1)];
      if (letter == 'D') out[i - 1] = row[static_cast<std::size_t>(i - 1)];
    }
    return ok;
  }
  // An unreadable stored type shows its box once; the rest reads as this
  // empty load did.
  if (!f.loadtyped(out, m, 0)) return false;
  if (letter == 'R') {
    f.loadrow(out, index, nc, m);
    return true;
  }
  const std::int64_t size = sizeofdt(f.dt);
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::int64_t cell = letter == 'C' ? (i - 1) * nc + (index - 1) : (i - 1) * (nc + 1);
    f.seek(cell * size);
    ok = f.loadtyped(out + (i - 1), m, 1) && ok;
  }
  return ok;
}

template <class T>
bool readcells(ufile& f, std::vector<T>& cell, datatype m, char letter, std::int32_t index, std::int32_t nr,
               std::int32_t nc, std::int32_t count) {
  if (static_cast<std::int64_t>(cell.size()) < count) return false;
  return readrcd(f, cell.data(), m, letter, index, nr, nc);
}

// Reads into v's cells in v's own datatype; false when they could not be read.
bool readvector(ufile& f, vector& v, char letter, std::int32_t index, std::int32_t nr, std::int32_t nc,
                std::int32_t count) {
  if (auto* p = dynamic_cast<cellvector<smallint>*>(&v))
    return readcells(f, p->cell, smallintdt, letter, index, nr, nc, count);
  if (auto* p = dynamic_cast<cellvector<std::int32_t>*>(&v))
    return readcells(f, p->cell, integerdt, letter, index, nr, nc, count);
  if (auto* p = dynamic_cast<blvector*>(&v)) {
    auto b = std::make_unique<bool[]>(static_cast<std::size_t>(std::max(count, 1)));
    if (!readrcd(f, b.get(), booleandt, letter, index, nr, nc)) return false;
    for (std::int32_t i = 1; i <= count; ++i) p->bput(i, b[static_cast<std::size_t>(i - 1)]);
    return true;
  }
  if (auto* p = dynamic_cast<cellvector<byte>*>(&v)) return readcells(f, p->cell, bytedt, letter, index, nr, nc, count);
  if (auto* p = dynamic_cast<cellvector<float>*>(&v))
    return readcells(f, p->cell, singledt, letter, index, nr, nc, count);
  if (auto* p = dynamic_cast<cellvector<extended>*>(&v))
    return readcells(f, p->cell, extendeddt, letter, index, nr, nc, count);
  return false;  // text kinds hold no values of a data file
}

// A 16-bit vector read from a file of wider values: its values need a
// check in the range the load keeps.
bool smallfromwide(vector& v, datatype dt) {
  return dynamic_cast<cellvector<smallint>*>(&v) != nullptr &&
         (dt == singledt || dt == extendeddt || dt == integerdt || dt == doubledt);
}

// True when the load keeps every value of wide, the cells as stored (a
// missing one aside, which it takes as 0): from single files -32767..32766
// (the load caps 32767 and up at 32766, -32768 and down at -32767), from the
// others -32768..32767. Otherwise the box names the dataset, the first such
// value and the range, for the capped values would merge (70000 and 80000
// both 32766, two classes made one).
bool fitssmallint(const std::vector<extended>& wide, datatype dt, const std::string& name, std::int32_t count) {
  const bool single = dt == singledt;
  const extended lo = single ? -32767 : -32768, hi = single ? 32766 : 32767;
  for (std::int32_t i = 0; i < count; ++i) {
    const extended x = wide[static_cast<std::size_t>(i)];
    if (x >= missingthreshold) continue;
    if (single ? x > -32768 && x < 32767 : x >= -32768 && x <= 32767) continue;
    showerror("ERROR: " + name + " holds " + realstr(0, -7, x) + ", outside the range " +
              intstr(static_cast<std::int64_t>(lo)) + " to " + intstr(static_cast<std::int64_t>(hi)) +
              " of the 16-bit values read from it.");
    return false;
  }
  return true;
}

}  // namespace

smallint parsenumlist(const std::string& s, vector& v, extended min, extended max, extended step) {
  // Into integers (positions, classes, codes) a "1.4", "?" or "abc" would
  // become a neighbouring number or the whole range: refused by name.
  if (integervector(v)) {
    if (const std::string why = typedcodesrefusal(s); !why.empty()) {
      showerror(why);
      v.n = 0;
      return 1;
    }
  }
  if (!v.hasval()) {
    const extended whole = std::trunc(max - min + 1);
    if (const smallint st = v.alloc(whole >= 1 ? clamplist(whole) : 0); st != 0) return st;
  }
  v.n = 0;
  if (step == 0) step = 1;

  listbuilder out(v, s);
  bool complement = false;
  if (ucase(trimset(s, " ")) != "NONE") {
    parser p;
    p.setbuffer(s);
    for (;;) {
      p.nexttoken();
      const std::string t = p.lasttoken;
      if (t.empty()) break;
      // a-b is read again as a TO b
      if (std::size_t h = t.find('-', 1); h != std::string::npos) {
        p.prependbuffer(t.substr(0, h) + " TO " + t.substr(h + 1));
        continue;
      }
      extended a = 0;
      if (strtoextended(t, a, false, 0) == 0) {
        p.nexttoken();
        if (p.lasttoken == "TO" || p.lasttoken == "-") {
          p.nexttoken();
          extended b = 0;
          if (!boundvalue(p.lasttoken, b)) {
            out.status = 1;
            break;
          }
          extended st = step;
          if (!stepclause(p, st)) {
            out.status = 1;
            break;
          }
          if (!out.emit(a, b, st)) break;
        } else {
          p.replacetoken();
          if (!out.emit(a, a, 1)) break;
        }
        continue;
      }
      const char c = t[0];
      if (c == 'F' || c == 'L') {
        p.nexttoken();
        extended k = 0;
        if (!boundvalue(p.lasttoken, k)) break;  // no count: the list ends, no error
        extended st = step;
        if (!stepclause(p, st)) {
          out.status = 1;
          break;
        }
        // k values from min up, or up to max; a count below 1 gives none
        // (a negative step is still refused).
        if (k >= 1 || st < 0) {
          const extended lo = c == 'F' ? min : max - (k - 1) * st;
          const extended hi = c == 'F' ? min + (k - 1) * st : max;
          if (!out.emit(lo, hi, st)) break;
        }
      } else if (c == 'N') {
        complement = true;
      } else if (c == '|') {
        break;
      } else if (!out.emit(min, max, step)) {  // ALL, IDENTITY and any other word
        break;
      }
    }
  }
  smallint status = out.status;
  if (complement) {
    const smallint st = complementlist(v, clamplist(std::round(max)));
    if (status == 0) status = st;
  }
  if (v.n == 0) v.dealloc();
  return status;
}

smallint complementlist(vector& v, std::int32_t n) {
  n = std::clamp(n, 0, maxlist);
  std::vector<char> held(static_cast<std::size_t>(n) + 1, 0);
  // A selection list without a block reads as 1..n.
  const std::int32_t readable = v.hasval() ? std::min(v.n, v.allocn) : (dynamic_cast<dslvector*>(&v) ? v.n : 0);
  for (std::int32_t i = 1; i <= readable; ++i) {
    const std::int32_t k = v.iget(i);
    if (k >= 1 && k <= n) held[static_cast<std::size_t>(k)] = 1;
  }
  const std::int32_t count = n - static_cast<std::int32_t>(std::count(held.begin() + 1, held.end(), 1));
  if (count > 0 && (!v.hasval() || v.allocn < count))
    if (const smallint st = v.realloc(count); st != 0) return st;
  v.n = 0;
  for (std::int32_t k = 1; k <= n; ++k)
    if (!held[static_cast<std::size_t>(k)]) {
      ++v.n;
      v.iput(v.n, k);
    }
  return 0;
}

namespace {

smallint parseselectionof(vector& list, const std::string& s, std::int32_t n) {
  if (const std::string t = firsttoken(s); islistword(t, false) || isfractionfirst(t))
    return parsenumlist(s, list, 1, n, 1);
  const dsref r = splitref(s);
  std::int32_t k = 0;
  if (isint(r.second, k)) return loadselectionlist(r.name, list, 'R', k);
  if (r.second.empty() || !isint(r.third, k)) return 1;
  return loadselectionlist(r.name, list, r.second[0], k);
}

}  // namespace

smallint parseselection(dslvector& list, const std::string& s, std::int32_t n) { return parseselectionof(list, s, n); }

smallint parseselectionsi(sivector& v, const std::string& s, std::int32_t n) { return parseselectionof(v, s, n); }

smallint parsevectorspec(vector& v, const std::string& s, std::int32_t n) {
  if (const std::string t = firsttoken(s); islistword(t, true) || isfractionfirst(t)) {
    // parsenumlist refuses what is no whole number into integers, as the
    // same codes from a dataset are.
    return parsenumlist(s, v, 1, n, 1);
  }
  const dsref r = splitref(s);
  std::int32_t k = 0;
  if (isint(r.second, k) && k > 0) return loadvecfromdataset(r.name, v, 'R', k);
  if (!r.second.empty() && isint(r.third, k) && k > 0) return loadvecfromdataset(r.name, v, r.second[0], k);
  return 1;
}

namespace {

// The errors a loader would have shown, one a line, without their "ERROR: "
// heads, for the one box that names the box they were typed in.
std::string heldreasons(const std::vector<std::string>& said) {
  std::string why;
  for (std::string t : said) {
    if (t.rfind("ERROR: ", 0) == 0) t.erase(0, 7);
    why += (why.empty() ? "" : "\n") + t;
  }
  return why;
}

}  // namespace

bool readvectorbox(vector& v, const std::string& box, const std::string& text, std::int32_t n,
                   const std::string& what) {
  const std::string spec = trimblanks(text);
  const std::string enter = " Enter <dataset> ROW/COL <number>.";
  if (spec.empty()) {
    showerror("ERROR: " + box + ": no " + what + " given." + enter);
    return false;
  }
  std::vector<std::string> said;
  bool read = false;
  {
    // A loader that says why it failed gives the one box; only a text that
    // reached no loader's reason gets this box's own.
    const sys::helderrors held;
    read = parsevectorspec(v, spec, n) == 0;
    said = held.texts;
  }
  // One box, naming the box and then the loader's reasons.
  if (!said.empty()) showerror("ERROR: " + box + ": " + heldreasons(said));
  if (read || !said.empty()) return read;
  const std::size_t end = spec.find_first_of(" \t,");
  if (end != std::string::npos && !datasetexists(spec.substr(0, end), false)) return false;
  showerror("ERROR: " + box + ": \"" + spec + "\" names no row or column of a dataset." + enter);
  return false;
}

bool readselectionbox(dslvector& list, const std::string& box, const std::string& text, std::int32_t n) {
  std::vector<std::string> said;
  bool read = false;
  {
    const sys::helderrors held;
    read = parseselection(list, text, n) == 0;
    said = held.texts;
  }
  if (read) return true;
  std::string why = heldreasons(said);
  if (why.empty())
    why = "\"" + trimblanks(text) +
          "\" is no list of numbers and names no row or column of a dataset. Enter numbers, ALL or <dataset> COL "
          "<number>.";
  showerror("ERROR: " + box + ": " + why);
  return false;
}

smallint parselistspec(vector& v, const std::string& s) {
  const dsref r = splitref(s);
  // Every caller reads codes or values, one per node: read as a selection,
  // a 0 among them would drop that node and shift the rest.
  if (r.second.empty()) return loadvecfromdataset(r.name, v, 'C', 1);
  std::int32_t k = 0;
  if (!isint16(r.third, k)) {
    showerror("ERROR: " + s + " names no row or column by its number.");
    return 1;
  }
  return loadvecfromdataset(r.name, v, r.second[0], k);
}

bool parseivecspec(tivec& v, const std::string& s) {
  const dsref r = splitref(s);
  if (r.second.empty()) return loadivecfromdataset(r.name, v, 'C', 1);
  std::int32_t k = 0;
  if (!isint16(r.third, k)) return false;
  return loadivecfromdataset(r.name, v, r.second[0], k);
}

namespace {

std::string rcdname(char letter, std::int32_t index) {
  return letter == 'D' ? "The diagonal" : std::string(letter == 'R' ? "Row " : "Column ") + std::to_string(index);
}

std::string counted(std::int64_t k, const std::string& what) {
  return std::to_string(k) + " " + what + (k == 1 ? "" : "s");
}

// A stored kind that can hold the missing value 1E38.
bool holdsmissing(datatype dt) {
  return dt == singledt || dt == realdt || dt == doubledt || dt == compdt || dt == extendeddt;
}

// Integer cells (codes, classes, selections) turn a missing value into 0
// and round a fraction (1.4 and 1 one class, 1.5, 2.5 and 1.7 all 2), which
// would then pass for a class like any other: refused with the place of the
// first one in wide, the cells as stored.
smallint refusemissingcodes(const std::vector<extended>& wide, std::int32_t count, const std::string& name, char letter,
                            std::int32_t index) {
  const std::string why = uncodedcellsmessage(wide.data(), count, name, letter, index);
  if (why.empty()) return 0;
  showerror(why);
  return 1;
}

// A token of a typed list of codes, a part of a hyphen range included: the
// refusal, or "" for a whole number.
std::string typedcodeproblem(const std::string& list, const std::string& t) {
  const std::string head = "ERROR: The list \"" + trimblanks(list) + "\" holds " + t;
  extended x = 0;
  if (ismissingstr(t)) return head + ", and a missing value is no class or code.";
  if (strtoextended(t, x, false, 0) != 0) return head + ", which is no number.";
  if (!(x < missingthreshold)) return head + ", and a missing value is no class or code.";
  if (x != std::trunc(x)) return head + ", and a class or code is a whole number.";
  return "";
}

}  // namespace

std::string uncodedcellsmessage(const extended* cells, std::int32_t count, const std::string& name, char letter,
                                std::int32_t index) {
  letter = upper(letter);
  std::int64_t missing = 0;
  std::int32_t first = 0, fraction = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    const extended x = cells[i - 1];
    if (!(x < missingthreshold)) {
      if (missing++ == 0) first = i;
    } else if (fraction == 0 && x != std::trunc(x)) {
      fraction = i;
    }
  }
  const auto where = [&](std::int32_t i) {
    return std::string(letter == 'R' ? "column " : "row ") + std::to_string(i);
  };
  if (missing != 0)
    return "ERROR: " + rcdname(letter, index) + " of " + name + " holds " +
           (missing == 1 ? "a missing value in " + where(first)
                         : counted(missing, "missing value") + ", the first in " + where(first)) +
           ", and a missing value is no class or code.";
  if (fraction != 0) return fractionalcodemessage(name, letter, index, cells[fraction - 1], fraction);
  return "";
}

std::string noknownvaluemessage(const std::vector<double>& values, const std::string& name, char letter,
                                std::int32_t index) {
  if (values.empty() || std::any_of(values.begin(), values.end(), [](double x) { return x < missingthreshold; }))
    return "";
  return "ERROR: " + rcdname(upper(letter), index) + " of " + name + " holds no known value: every value is missing.";
}

std::string typedcodesrefusal(const std::string& s, bool listwords) {
  if (listwords && ucase(trimset(s, " ")) == "NONE") return "";
  parser p;
  p.setbuffer(s);
  for (std::string t = p.nexttoken(); !t.empty(); t = p.nexttoken()) {
    if (!listwords) {
      std::int32_t k = 0;
      if (isint(t, k)) continue;
      if (std::string why = typedcodeproblem(s, t); !why.empty()) return why;
      return "ERROR: The list \"" + trimblanks(s) + "\" holds " + t + ", which is no whole number.";
    }
    if (t == "|") break;
    if (t == "ALL" || t == "IDENTITY" || t == "FIRST" || t == "LAST" || t == "NONE" || t == "NOT" || t == "TO" ||
        t == "BY" || t == "-")
      continue;
    // a-b: each end must be a whole number (or first, last)
    if (const std::size_t h = t.find('-', 1); h != std::string::npos) {
      for (const std::string& end : {t.substr(0, h), t.substr(h + 1)}) {
        if (end == "FIRST" || end == "LAST") continue;
        if (std::string why = typedcodeproblem(s, end.empty() ? t : end); !why.empty()) return why;
      }
      continue;
    }
    if (std::string why = typedcodeproblem(s, t); !why.empty()) return why;
  }
  return "";
}

std::string storedvaluetext(extended x) {
  char buf[64];
  const double d = static_cast<double>(x);
  const auto f = static_cast<float>(d);
  const auto r =
      static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string fractionalcodemessage(const std::string& name, char letter, std::int32_t index, extended value,
                                  std::int32_t position) {
  letter = upper(letter);
  return "ERROR: " + rcdname(letter, index) + " of " + name + " holds " + storedvaluetext(value) + " in " +
         (letter == 'R' ? "column " : "row ") + std::to_string(position) + ", and a class or code is a whole number.";
}

smallint loadvecfromdataset(const std::string& name, vector& v, char letter, std::int32_t index) {
  letter = upper(letter);
  if (name.empty()) return 1;
  const bool rcd = letter == 'C' || letter == 'R' || letter == 'D';
  if (letter != 'D' && index < 1) {
    if (rcd)
      showerror("ERROR: " + name + " has no " + (letter == 'R' ? "row " : "column ") + std::to_string(index) + ".");
    return 1;
  }
  // The header into a temporary single-precision matrix, then its data file.
  smatrix m;
  if (m.loadhdr(name) != 0 || m.openinfile(name) != 0) return 1;
  const std::int32_t nr = m.nr;
  const std::int32_t nc = m.nc;
  ufile& f = m.df.indf;
  const bool integers =
      dynamic_cast<cellvector<float>*>(&v) == nullptr && dynamic_cast<cellvector<extended>*>(&v) == nullptr;
  const bool checkmissing = rcd && integers && holdsmissing(f.dt);
  const bool checkrange = smallfromwide(v, f.dt);
  smallint status = 0;
  try {
    if (rcd) {
      const std::int32_t count = letter == 'C' ? nr : letter == 'R' ? nc : std::min(nr, nc);
      const std::int32_t within = letter == 'C' ? nc : letter == 'R' ? nr : 1;
      // The first level must be in the data file before the vector is sized by the header.
      checkbody(f, f.dt, f.dt != sparsedt, nr, nc);
      status = v.allocsize(count);
      // An index outside the dataset reads nothing and fails, saying so.
      if (status == 0 && letter != 'D' && index > within) {
        showerror("ERROR: " + name + " has no " + (letter == 'R' ? "row " : "column ") + std::to_string(index) +
                  ": it has " + counted(within, letter == 'R' ? "row" : "column") + ".");
        status = 1;
      } else if (status == 0) {
        // The cells as stored, read once for the checks that a load into
        // v's type would hide; then each again by its position into v.
        std::vector<extended> wide;
        bool haswide = false;
        if (checkrange || checkmissing) {
          wide.resize(static_cast<std::size_t>(std::max(count, 1)));
          haswide = readcells(f, wide, extendeddt, letter, index, nr, nc, count);
        }
        // A failed read of the stored cells leaves the load to say why.
        if (checkrange && haswide && !fitssmallint(wide, f.dt, name, count)) status = 1;
        else if (!readvector(f, v, letter, index, nr, nc, count)) status = 1;
        else if (checkmissing) status = haswide ? refusemissingcodes(wide, count, name, letter, index) : 1;
      }
    }
  } catch (const einouterror& e) {
    showreadfailure(name, failurereason(e));
    status = 1;
  }
  m.closeinfile();
  return status;
}

smallint loadrcdvector(const std::string& name, vector& v, char letter, std::int32_t index) {
  return loadvecfromdataset(name, v, letter, index);
}

bool loadivecfromdataset(const std::string& name, tivec& v, char letter, std::int32_t index) {
  // A 32-bit temporary, so values beyond 16 bits arrive whole.
  intcellvector<std::int32_t> tmp;
  tmp.dt = integerdt;
  if (loadvecfromdataset(name, tmp, letter, index) != 0) return false;
  if (!v.allocsize(tmp.n)) return false;
  for (std::int32_t i = 1; i <= tmp.n; ++i) v.setvalue(i, tmp.iget(i));
  return true;
}

smallint loadselectionlist(const std::string& name, vector& v, char letter, std::int32_t index) {
  if (const smallint st = loadvecfromdataset(name, v, letter, index); st != 0) return st;
  bool indicator = false;
  for (std::int32_t i = 1; i <= v.n && !indicator; ++i) indicator = v.fget(i) == 0;
  if (!indicator) return 0;
  // In place: position k is written only after value k has been read.
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= v.n; ++i)
    if (v.fget(i) > 0) v.iput(++k, i);
  v.n = k;
  return 0;
}

smallint loadselectionlistsi(const std::string& name, sivector& v, char letter, std::int32_t index) {
  return loadselectionlist(name, v, letter, index);
}

}  // namespace vt
