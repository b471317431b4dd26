/*
 * Turns the text typed for a selection, partition or attribute into integers in a vector the
 * caller owns. The two entry points that take either form, parseselectiondsl and
 * parseattributespec, decide by the first word: a number or list word goes to a list parser, other
 * text is split as a dataset reference and loaded through loadrowcolvec. The code keeps no state
 * between calls. A false answer can leave the vector partly filled, so a caller has to test the
 * result before using the numbers.
 */
#include "textio/unumlist.h"
#include "textio/unumlistwords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utvec.h"
#include "core/datasets/utvtdataset.h"
#include "textio/uparser.h"
#include "textio/uquickparser.h"
#include "textio/utextfile.h"

namespace vt {

using namespace numlistwords;

namespace {

// Every occurrence of word (ASCII) in s, any letter case, replaced by with.
std::string replaceall(const std::string& s, const std::string& word, const std::string& with) {
  // The scan goes left to right and never looks again at text it has put in. The word must not be
  // empty, because a hit moves i on by the word's length.
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    bool hit = i + word.size() <= s.size();
    for (std::size_t k = 0; hit && k < word.size(); ++k) hit = up(s[i + k]) == up(word[k]);
    if (hit) {
      out += with;
      i += word.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

}  // namespace

// ---- second generation ------------------------------------------------------

bool parseindexlist(tivec& list, const std::string& s, std::int32_t min, std::int32_t max) {
  try {
    if (list.getallocn() < 1) {
      const std::int64_t want = std::int64_t{max} - min + 1;
      list.allocate(
          static_cast<std::int32_t>(std::clamp<std::int64_t>(want, 0, std::numeric_limits<std::int32_t>::max())), true);
    }
    // Emptied before the text is checked, so a refused text leaves an empty list rather than the
    // numbers of an earlier call.
    list.n = 0;
    if (s == "NONE") return true;
    // A word the list does not know, a fraction or a missing word would be
    // skipped: refused by name, as the same positions from a dataset are.
    if (const std::string why = typedcodesrefusal(s); !why.empty()) {
      showerror(why);
      return false;
    }

    // Hyphens go first, so the minus sign of a negative min or max put in afterwards is not taken
    // for a range. With min 1 and max 5, "first-last" becomes "first TO last" and then "1 TO 5".
    std::string t = replaceall(s, "-", " TO ");
    t = replaceall(t, "first", std::to_string(min));
    t = replaceall(t, "last", std::to_string(max));
    // What the list can select, or the first generation's 32767 when that is more.
    const std::int64_t limit = std::max<std::int64_t>(std::int64_t{max} - min + 1, 32767);
    auto add = [&](std::int64_t x) {
      if (list.n >= limit) {
        showerror(toolongnumlist(limit, s));
        return false;
      }
      list.iappend(static_cast<std::int32_t>(x));
      return true;
    };
    Tquickparser q;
    q.setbuffer(t);
    // A range continues from this number, which is already in the list, so only the numbers after
    // it are added. "5-2" appends 5 on reading it, then 4 and 3 in the loop and 2 after it; "4-4"
    // gives a single 4.
    std::int32_t last = 0;  // the last integer read
    while (!q.bufferisempty()) {
      std::string w = q.getnextword();
      std::int32_t v = 0;
      if (isint(w, v)) {
        if (!add(v)) return false;
        last = v;
      } else if (ucase(w) == "TO") {
        if (q.bufferisempty()) break;
        std::int32_t b = 0;
        if (!isint(q.getnextword(), b)) continue;
        // 64-bit steps, so a bound at the end of the 32-bit range ends the loop.
        if (b != last) {
          const std::int64_t step = b > last ? 1 : -1;
          for (std::int64_t x = std::int64_t{last} + step; x != b; x += step)
            if (!add(x)) return false;
          if (!add(b)) return false;
          // The end of one range can start the next: "1 TO 3 TO 5" gives 1, 2, 3, 4, 5.
          last = b;
        }
      } else if (ucase(w) == "ALL") {
        // The 64-bit counter can pass max even when max is the largest 32-bit integer, so the loop
        // ends.
        for (std::int64_t x = min; x <= max; ++x)
          if (!add(x)) return false;
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  } catch (const eallocerror&) {
  }
  return false;  // the list could not grow: the failed allocation is the answer
}

bool parseselectiondsl(tdsl& list, const std::string& s, std::int32_t n) {
  const std::string t = firsttoken(s);
  if (t == "ALL" || t == "FIRST" || t == "LAST" || t == "NONE" || isint(t) || ishyphenrange(t) || isfractionfirst(t))
    return parseindexlist(list, s, 1, n);
  const dsref r = splitref(s);
  std::int32_t k = 0;
  if (isint(r.second, k)) return loadrowcolvec(list, r.name, 'C', k);
  if (r.second.empty() || !isint(r.third, k)) return false;
  return loadrowcolvec(list, r.name, r.second[0], k);
}

// On the first token that is no integer the answer is false, and the numbers read before it stay
// in v.
bool parseintlist(tivec& v, const std::string& s) {
  v.n = 0;
  parser p;
  p.setbuffer(s);
  while (!p.nexttoken().empty()) {
    std::int32_t x = 0;
    if (!isint(p.lasttoken, x)) {
      showerror(typedcodesrefusal(s, false));
      return false;
    }
    v.iappend(x);
  }
  return true;
}

bool parseattributespec(tivec& v, const std::string& s) {
  if (const std::string t = firsttoken(s); isint(t) || isfractionfirst(t)) return parseintlist(v, s);
  const dsref r = splitref(s);
  std::int32_t k = 0;
  // A negative number here falls through to the checks below, where its minus sign is no row or
  // column letter, so it is refused.
  if (isint(r.second, k) && k >= 0) return loadrowcolvec(v, r.name, 'C', k);
  if (r.second.empty() || !isint(r.third, k) || k <= 0) return false;
  const char letter = r.second[0];
  // Only a row or a column reads the vector; another letter reads nothing.
  if (letter != 'R' && letter != 'r' && letter != 'C' && letter != 'c') return false;
  return loadrowcolvec(v, r.name, letter, k);
}

// An integer vector is loaded twice, first into v and then as doubles, because a fraction can no
// longer be seen once it is rounded. On a refusal v already holds the rounded values.
bool loadrowcolvec(tvec& v, const std::string& name, char letter, std::int32_t index) {
  if (index <= 0) index = 1;
  const bool row = letter == 'R' || letter == 'r';
  if (!row && letter != 'C' && letter != 'c') return true;
  if (!loadvector(v, name, row ? "r" : "c", index)) return false;
  if (dynamic_cast<tivec*>(&v) == nullptr) return true;
  // The cells as stored, for the fraction the integer load rounded.
  tdvec stored;
  if (!loadvector(stored, name, row ? "r" : "c", index)) return false;
  // At least one element is kept, so data() points at real storage even for an empty vector. The
  // vector counts from 1 and the array from 0, so row 3 goes to cells[2].
  std::vector<extended> cells(static_cast<std::size_t>(std::max(stored.n, 1)));
  for (std::int32_t i = 1; i <= stored.n; ++i) cells[static_cast<std::size_t>(i - 1)] = stored.fget(i);
  if (const std::string why = uncodedcellsmessage(cells.data(), stored.n, name, row ? 'R' : 'C', index); !why.empty()) {
    showerror(why);
    return false;
  }
  return true;
}

// Loading through a local integer vector makes loadrowcolvec run its check even when v is real.
// When the load fails the copy is skipped and v stays as it was.
bool loadcodesrowcol(tvec& v, const std::string& name, char letter, std::int32_t index) {
  tivec codes;
  return loadrowcolvec(codes, name, letter, index) && v.copy(codes);
}

void splitvectorspec(const std::string& s, std::string& name, char& letter, std::int32_t& index) {
  const dsref r = splitref(s);
  name = r.name;
  letter = r.second.empty() ? 'c' : r.second[0];
  if (!isint(r.third, index)) index = 1;
}

// Position 0 of flags is never read, and only the value 1 selects. Flags {0, 1, 2, 1} with count
// -1 give 1 and 3; with count 2 they give 1. An empty array makes the last index -1, so nothing is
// appended.
void indicatortolist(tdsl& list, const std::vector<std::int32_t>& flags, std::int32_t count) {
  list.n = 0;
  const auto lastindex = static_cast<std::int64_t>(flags.size()) - 1;
  const std::int64_t upto = count < 0 ? lastindex : std::min<std::int64_t>(count, lastindex);
  for (std::int64_t i = 1; i <= upto; ++i)
    if (flags[static_cast<std::size_t>(i)] == 1) list.iappend(static_cast<std::int32_t>(i));
}

std::string toolongnumlist(std::int64_t limit, const std::string& text) {
  return "ERROR: A number list holds at most " + std::to_string(limit) + " numbers: " + text;
}

// ---- keyword helpers --------------------------------------------------------

std::int32_t matchkeyword(const std::string& s, const std::vector<std::string>& patterns, std::int32_t n) {
  // Capping n at the array's size keeps the index inside it, and an n of 0 or less gives 0. Where
  // s matches several patterns the earliest wins, so their order matters.
  const std::int32_t upto = std::min<std::int32_t>(n, static_cast<std::int32_t>(patterns.size()));
  for (std::int32_t i = 0; i < upto; ++i)
    if (matchesany(s, patterns[static_cast<std::size_t>(i)], true)) return i + 1;
  return 0;
}

std::string dimensionname(std::int32_t code) {
  switch (code) {
    case 1:
      return "ROWS";
    case 2:
      return "COLUMNS";
    case 3:
      return "BOTH";
    case 4:
      return "MATRICES";
    default:
      return "UNKNOWN";
  }
}

}  // namespace vt
