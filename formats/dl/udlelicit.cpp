/*
 * Reads what respondents listed or sorted into matrix cells. Free lists store the order in which
 * items were named and word lists count words, both in a respondent by item matrix; a pile sort
 * adds up an item by item matrix for one respondent per call. The readers trim each line, act on
 * its marks and track whether a respondent line is due next. Labels become positions through label
 * lists seeded from the matrix. Pile sorts keep a line between calls, so the matrices of one file
 * must be read in order.
 */
#include "formats/dl/udlelicit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/messages.h"
#include "formats/dl/udlarrays.h"
#include "formats/dl/udlblocks.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udllistwords.h"

namespace vt {

namespace {

std::string_view elicittrim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == ',' || s.back() == '\r')) s.remove_suffix(1);
  // The view points into the caller's string and is good only while that string is unchanged.
  return s;
}

// A respondent line without its first character and leading blanks.
std::string_view elicitname(std::string_view s) {
  // s must not be empty. The first character goes whatever it is, so "# ann" gives "ann".
  s.remove_prefix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Words of a line at blanks, commas and tabs, the first empty word ending it.
std::vector<std::string_view> elicitwords(std::string_view s) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < s.size() && !dllistsep(s[i])) ++i;
    // "a, b" gives both words, since one separator is consumed after a; in "a,,b" the second comma
    // makes an empty word and b is not returned.
    if (i == b) break;
    w.push_back(s.substr(b, i - b));
    if (i < s.size()) ++i;
  }
  return w;
}

template <class M>
void elicitadd(M& m, std::int32_t i, std::int32_t j, extended v) {
  // A missing cell counts as 0, so the first addition replaces it instead of adding to the missing
  // code.
  const extended x = m.fget(i, j);
  m.fput(i, j, x < missingthreshold ? x + v : v);
}

// FREELIST and WORDLIST: respondent lines and item lines.
template <class M>
smallint respondents(dlsource& f, M& m, bool words) {
  dllabellist rows, cols;
  rows.assign(dllabelsof(m.rdvn));
  cols.assign(dllabelsof(m.cdvn));
  std::int32_t found = 0;  // respondent lines so far, for the names R<k>
  std::int32_t row = 0, rank = 0;
  bool expectrespondent = true;
  std::string line;
  for (bool last = false; !last && f.readline(line);) {
    std::string_view s = elicittrim(line);
    if (s.empty()) continue;
    if (s.front() == '!') break;
    if (s.front() == ';') {
      expectrespondent = true;
      continue;
    }
    if (words && s.front() == '/') continue;
    if (s.back() == '!') {
      s.remove_suffix(1);
      last = true;
    }
    // After a ";" the next line is a respondent's whatever it begins with; a "#" starts one at any
    // point.
    if (expectrespondent || s.front() == '#') {
      std::string name(elicitname(s));
      // Named respondents count too: an unnamed third one becomes R3.
      if (name.empty()) name = "R" + intstr(found + 1);
      ++found;
      row = rows.find(name);
      rank = 0;
      expectrespondent = false;
      continue;
    }
    if (!s.empty() && s.back() == ';') {
      s.remove_suffix(1);
      expectrespondent = true;
    }
    if (!words) {
      const std::int32_t col = cols.find(s);
      // rank rises only when a cell is written, so an item outside the matrix uses up no number.
      // An item named again takes the later rank.
      if (row >= 1 && row <= m.nr && col >= 1 && col <= m.nc) m.fput(row, col, ++rank);
      continue;
    }
    for (std::string_view w : elicitwords(s)) {
      const std::int32_t col = cols.find(w);
      if (row < 1 || row > m.nr || col < 1 || col > m.nc) break;
      elicitadd(m, row, col, 1);
    }
  }
  const std::int32_t nf = rows.size(), ng = cols.size();
  std::int32_t nr = m.nr, nc = m.nc;
  // With 10 rows declared and 8 found, the matrix shrinks to 8; with 12 found it stays at 10 and
  // the surplus labels are cut to match. Neither case makes the read fail.
  if (nf < nr) {
    sys::messagebox(sys::msgkind::warning, "Only " + intstr(nf) + " respondents (rows) found.");
    nr = nf;
  }
  if (ng < nc) {
    sys::messagebox(sys::msgkind::warning, "Only " + intstr(ng) + " items (columns) found.");
    nc = ng;
  }
  if (nf > nr) {
    sys::messagebox(sys::msgkind::error, intstr(nf) + " respondents (rows) found, not " + intstr(nr) + ".");
    rows.cut(nr);
  }
  if (ng > nc) {
    sys::messagebox(sys::msgkind::error, intstr(ng) + " items (columns) found, not " + intstr(nc) + ".");
    cols.cut(nc);
  }
  m.setsize(nr, nc);
  dlsetlabels(m.rdvn, rows.labels());
  dlsetlabels(m.cdvn, cols.labels());
  return 0;
}

// The line that begins the next respondent of a pile sort, carried from one
// matrix to the next of the same file.
struct pilelookahead {
  bool pending = false;
  std::string line;
};
pilelookahead& pilesaved() {
  static pilelookahead p;
  return p;
}

bool pileline(dlsource& f, std::string& line) {
  for (;;) {
    if (!readdlcontinued(f, line)) return false;
    if (!elicittrim(line).empty()) return true;
  }
}

template <class M>
smallint pilesort(dlsource& f, M& m, bool labels, std::int32_t matnum, std::string& name) {
  pilelookahead& saved = pilesaved();
  // The saved line outlives the call, so the first matrix of a file must drop what an earlier file
  // may have left.
  if (matnum <= 1) saved = pilelookahead();
  dllabellist items;
  std::vector<std::string> h = dllabelsof(m.rdvn);
  if (h.empty()) h = dllabelsof(m.cdvn);
  items.assign(std::move(h));
  // A saved respondent line still counts as data when the source itself is at its end.
  if (!saved.pending && f.atend()) {
    f.problem = "ERROR: No data are left for the pile sort of " + f.context + ".";
    return 1;
  }
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) m.fput(i, j, 0);
  name.clear();
  bool expectrespondent = true;
  int respondentlines = 0;
  std::string line;
  for (bool last = false; !last;) {
    if (saved.pending) {
      line = saved.line;
      saved.pending = false;
    } else if (!pileline(f, line)) {
      break;
    }
    std::string_view s = elicittrim(line);
    if (s.empty()) continue;
    if (s.front() == '!' || s.front() == ';') break;
    if (s.front() == '/') continue;
    if (s.back() == '!') {
      s.remove_suffix(1);
      last = true;
    }
    if (expectrespondent || s.front() == '#') {
      // The second respondent line belongs to the next matrix but has already been taken from the
      // source, so it is kept for the next call.
      if (++respondentlines == 2) {
        saved.line = std::string(s);
        saved.pending = true;
        break;
      }
      name = std::string(elicitname(s));
      expectrespondent = false;
      continue;
    }
    if (!s.empty() && s.back() == ';') {
      s.remove_suffix(1);
      expectrespondent = true;
    }
    std::vector<std::int32_t> pile;
    for (std::string_view w : elicitwords(s)) {
      const std::int32_t a = labels ? items.find(w) : dlintorzero(w);
      // Repeats are dropped so that an item named twice neither lowers the pile's share nor is
      // added twice.
      if (a >= 1 && a <= m.nr && a <= m.nc && std::find(pile.begin(), pile.end(), a) == pile.end()) pile.push_back(a);
    }
    // In a pile of four, each pair gains 0.25 and each item's own cell 1; items that share several
    // piles add up their shares. The empty case avoids dividing by zero.
    const extended share = pile.empty() ? 0 : 1.0L / static_cast<extended>(pile.size());
    for (std::int32_t a : pile)
      for (std::int32_t b : pile) m.fput(a, b, m.fget(a, b) + (a == b ? 1 : share));
  }
  if (labels) {
    // Rows and columns are the same items, so both take one list, cut to the matrix size. Piles
    // given by number leave the labels alone.
    items.cut(m.nr);
    dlsetlabels(m.rdvn, items.labels());
    dlsetlabels(m.cdvn, items.labels());
  }
  return 0;
}

}  // namespace

smallint readdlfreelist(dlsource& f, matrix& m) { return respondents(f, m, false); }
smallint readdlfreelist(dlsource& f, tmat& m) { return respondents(f, m, false); }
smallint readdlwordlist(dlsource& f, matrix& m) { return respondents(f, m, true); }
smallint readdlwordlist(dlsource& f, tmat& m) { return respondents(f, m, true); }
smallint readdlpilesort(dlsource& f, matrix& m, bool labels, std::int32_t matnum, std::string& name) {
  return pilesort(f, m, labels, matnum, name);
}
smallint readdlpilesort(dlsource& f, tmat& m, bool labels, std::int32_t matnum, std::string& name) {
  return pilesort(f, m, labels, matnum, name);
}

}  // namespace vt
