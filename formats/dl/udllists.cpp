/*
 * Reads the list formats of a DL file (node lists, edge lists, ranked lists) into a matrix and
 * gives it the labels met in the data. The readdllist overloads wrap their target in a listsink,
 * and listformat picks the reader; a reader turns each word into a node, enters the ties through
 * the sink, then checks the node counts and stores the labels. A non-zero status ends the reading,
 * with the reason in f.problem when a bad number or too many labels caused it. The rest holds
 * cells for large matrices: dllistcells queues writes to a full grid or logs them, and dllistlevel
 * later turns a log into rows.
 */
#include "formats/dl/udllists.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/files.h"
#include "platform/system/hugepages.h"
#include "platform/system/messages.h"
#include "formats/dl/udlarrays.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udllistwords.h"

namespace vt {

namespace {

// ---- the matrix sinks -------------------------------------------------------

}  // namespace

// Labels are numbered from 1 in the matrix and from 0 in the result. A vector that holds no labels
// gives an empty result, which startonemode takes as the sign to try the other side.
std::vector<std::string> dllabelsof(const lvector& v) {
  std::vector<std::string> r;
  if (v.hasval())
    for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.sget(i));
  return r;
}
std::vector<std::string> dllabelsof(const tstrvec& v) {
  std::vector<std::string> r;
  if (v.hasval(0))
    for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}
// The label vector takes the length of s, whatever the matrix's own dimension, so callers check or
// cut the list first when the two must agree.
void dlsetlabels(lvector& v, const std::vector<std::string>& s) {
  v.allocsize(static_cast<std::int32_t>(s.size()));
  for (std::size_t i = 0; i < s.size(); ++i) v.sput(static_cast<std::int32_t>(i + 1), s[i]);
}
void dlsetlabels(tstrvec& v, const std::vector<std::string>& s) {
  v.allocsize(static_cast<std::int32_t>(s.size()), true);
  for (std::size_t i = 0; i < s.size(); ++i) v.safesetvalue(static_cast<std::int32_t>(i + 1), s[i]);
}

namespace {

void listbox(sys::msgkind kind, const std::string& text) { sys::messagebox(kind, text); }

// A matrix as the list readers see it. first: the first generation, whose
// one-mode bound is nc and whose EDGELIST1 mirror needs a square matrix.
template <class M>
struct listsink {
  // Held by reference: a shrink or a new set of labels acts at once on the caller's matrix.
  M& m;
  bool first;
  std::int32_t nr() const { return m.nr; }
  std::int32_t nc() const { return m.nc; }
  // For a matrix of 3 rows and 5 columns this is 5 in the first generation and 3 otherwise. In the
  // first case an ego numbered 4 passes the number check, so the readers still compare it with nr.
  std::int32_t onemodebound() const { return first ? m.nc : std::min(m.nr, m.nc); }
  bool inrange(std::int32_t i, std::int32_t j) const { return i >= 1 && i <= m.nr && j >= 1 && j <= m.nc; }
  // Sums repeated ties. A cell outside the matrix is dropped silently, which happens when a
  // label's position lies past the dimension; the count checks after the data deal with such
  // labels.
  void add(std::int32_t i, std::int32_t j, extended v) {
    if (!inrange(i, j)) return;
    // A target with addcell does the sum itself, so that a logged cell need not be read back for
    // each tie.
    if constexpr (requires { m.addcell(i, j, v); }) {
      m.addcell(i, j, v);
    } else {
      const extended x = m.fget(i, j);
      // A cell at or above missingthreshold is replaced, not added to; a sum would keep it missing
      // or make a meaningless number.
      m.fput(i, j, x < missingthreshold ? x + v : v);
    }
  }
  // Overwrites: of several writes to one cell the last one counts.
  void set(std::int32_t i, std::int32_t j, extended v) {
    if (inrange(i, j)) m.fput(i, j, v);
  }
  std::vector<std::string> rowlabels() const { return dllabelsof(m.rdvn); }
  std::vector<std::string> collabels() const { return dllabelsof(m.cdvn); }
  // A size never grows past the matrix the caller sized.
  void shrink(std::int32_t r, std::int32_t c) {
    // Asking for 12 x 12 on a matrix of 10 x 8 leaves 10 x 8, so callers may pass a label count
    // without comparing it first.
    r = std::clamp(r, 0, m.nr);
    c = std::clamp(c, 0, m.nc);
    m.setsize(r, c);
  }
  void setrowlabels(const std::vector<std::string>& s) { dlsetlabels(m.rdvn, s); }
  void setcollabels(const std::vector<std::string>& s) { dlsetlabels(m.cdvn, s); }
};

// ---- node words -------------------------------------------------------------

// A node of a word: its label's position, or its checked number. False when
// the number is out of range (the reading then ends, the reason in f.problem).
bool listnode(dlsource& f, std::string_view w, bool labels, dllabellist& list, std::int32_t bound, std::int32_t& node) {
  // A label's position is not held against bound here, so a caller must expect positions past the
  // dimension as well as 0.
  if (labels) {
    node = list.find(w);
    return true;
  }
  return checkdlitem(f, w, bound, node) == 0;
}

template <class S>
void startonemode(const S& s, dllabellist& list) {
  // The header's labels go in first, so that a node named there keeps its place however late the
  // data mention it. Column labels serve only when there are no row labels.
  std::vector<std::string> h = s.rowlabels();
  if (h.empty()) h = s.collabels();
  list.assign(std::move(h));
}

// Without a scratch folder (a reader run on its own) the temporary folder is
// shared with other programs, so the file gets a name of this process's own.
std::string diagnosticspath() {
  if (scratchfolder.empty())
    return sys::tempbeside((std::filesystem::temp_directory_path() / dldiagnosticsname).string());
  return (std::filesystem::path(scratchfolder) / dldiagnosticsname).string();
}

// The one-mode count check; withlist adds the labels past the dimension to
// the reason and writes all of them to the diagnostics file. More labels
// than nodes is a refusal: the ties of the labels past the dimension are
// not in the matrix, so the reading ends with the reason in f.problem
// (false) and nothing is saved.
template <class S>
bool onemodecheck(dlsource& f, S& s, dllabellist& list, bool withlist) {
  // With 10 x 10 declared, 7 labels shrink the matrix to 7 x 7 and the reading goes on, while 12
  // labels refuse it. The second test sees the sizes after the shrink: 7 labels for 10 x 5 give 7
  // x 5 and are then refused, as 7 is more than 5 columns.
  const std::int32_t n = list.size();
  if (n < s.nr() || n < s.nc()) {
    listbox(sys::msgkind::warning, "Only " + intstr(n) + " nodes found.");
    s.shrink(n, n);
  }
  if (n > s.nr() || n > s.nc()) {
    const std::int32_t m = std::min(s.nr(), s.nc());
    std::string text = "Data file contains " + intstr(n) + " nodes, not " + intstr(m);
    if (withlist) {
      text += " |";
      // The max with 1 keeps the index k - 1 from going below 0 when the dimension is 0.
      for (std::int32_t k = std::max(m, 1); k <= n; ++k) text += list.labels()[static_cast<std::size_t>(k - 1)] + "|";
      const std::string path = diagnosticspath();
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const auto& l : list.labels()) out << l << "\n";
      // Closed before the stream is tested, since a failed write may show only when the buffer is
      // flushed.
      out.close();
      text += out ? "\nAll " + intstr(n) + " labels are listed in " + path + "."
                  : "\nThe labels could not be written to " + path + ".";
    }
    f.problem = text;
    return false;
  }
  return true;
}

// The two-mode count checks; more labels than rows or columns is a refusal
// as in onemodecheck.
template <class S>
bool twomodecheck(dlsource& f, S& s, dllabellist& rows, dllabellist& cols, bool erl, bool ecl) {
  // Only a side whose labels are in the data can be short of them. Without its flag a list stays
  // empty, so the tests for too many below cannot fire for that side either.
  if (erl && rows.size() < s.nr()) {
    listbox(sys::msgkind::warning, "Only " + intstr(rows.size()) + " rows found.");
    s.shrink(rows.size(), s.nc());
  }
  if (ecl && cols.size() < s.nc()) {
    listbox(sys::msgkind::warning, "Only " + intstr(cols.size()) + " columns found.");
    // s.nr() is read anew here, so a cut of the rows just above is kept.
    s.shrink(s.nr(), cols.size());
  }
  if (rows.size() > s.nr()) {
    f.problem = intstr(rows.size()) + " egos (rows) found, not " + intstr(s.nr()) + ".";
    return false;
  }
  if (cols.size() > s.nc()) {
    f.problem = intstr(cols.size()) + " alters (columns) found, not " + intstr(s.nc()) + ".";
    return false;
  }
  return true;
}

// The one-mode check, then the list labels rows and columns.
template <class S>
bool finishonemode(dlsource& f, S& s, dllabellist& list, bool withlist) {
  // The check has to come first: it cuts the matrix to the list or refuses, so the labels stored
  // are as many as the rows and the columns.
  if (!onemodecheck(f, s, list, withlist)) return false;
  s.setrowlabels(list.labels());
  s.setcollabels(list.labels());
  return true;
}

template <class S>
void starttwomode(const S& s, dllabellist& rows, dllabellist& cols, bool erl, bool ecl) {
  // A side without its flag keeps an empty list, and listnode reads its words as numbers.
  if (erl) rows.assign(s.rowlabels());
  if (ecl) cols.assign(s.collabels());
}

template <class S>
void twomodelabels(S& s, const dllabellist& rows, const dllabellist& cols, bool erl, bool ecl) {
  if (erl) s.setrowlabels(rows.labels());
  if (ecl) s.setcollabels(cols.labels());
}

// ---- the readers --------------------------------------------------------------

// NODELIST1 of the first generation: ego, then alters; ";" ends too.
template <class S>
smallint nodelist1(dlsource& f, S& s, bool erl, bool symmet, bool ecl) {
  // One list names both sides of a one-mode matrix, so either flag makes egos and alters labels.
  const bool labels = erl || ecl;
  dllabellist list;
  if (labels) startonemode(s, list);
  dllistlines in(f);
  // Ties are counted, so with the mirror on the lines "1 2" and "2 1" leave 2 in both cells. A
  // matrix that is not square is read without the mirror.
  const bool mirror = symmet && s.nr() == s.nc();
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!;")) break;
    std::int32_t ego = 0;
    if (!listnode(f, w[0], labels, list, s.onemodebound(), ego)) return 1;
    // The whole line is passed over, so its alters do not enter the list either.
    if (ego < 1 || ego > s.nr()) continue;
    for (std::size_t k = 1; k < w.size(); ++k) {
      std::int32_t alter = 0;
      if (!listnode(f, w[k], labels, list, s.onemodebound(), alter)) return 1;
      if (alter < 1 || alter > s.nc()) continue;
      s.add(ego, alter, 1);
      if (mirror) s.add(alter, ego, 1);
    }
  }
  if (labels && !finishonemode(f, s, list, true)) return 1;
  return 0;
}

// NODELIST1B: per row a count, then that many alters, in any layout.
template <class S>
smallint nodelist1b(dlsource& f, S& s) {
  // For row 1 the words "2 3 5" set columns 3 and 5. The numbers need not keep to lines. When a
  // count cannot be read or the file ends within a row, the reading stops with status 0 and the
  // other rows keep what they had; a count of 0 or less means no alters.
  for (std::int32_t i = 1; i <= s.nr(); ++i) {
    std::int32_t k = 0;
    if (!f.readint(k)) break;
    std::string w;
    for (std::int32_t a = 0; a < k; ++a) {
      std::int32_t j = 0;
      if (!f.readword(w)) return 0;
      if (checkdlitem(f, w, s.nc(), j) != 0) return 1;
      // Set, not added: an alter named twice in a row still gives 1.
      s.set(i, j, 1);
    }
  }
  return 0;
}

// NODELIST2: row, then columns.
template <class S>
smallint nodelist2(dlsource& f, S& s, bool erl, bool ecl) {
  // Rows and columns have lists of their own, so the same word may stand for row 2 and column 5.
  dllabellist rows, cols;
  starttwomode(s, rows, cols, erl, ecl);
  dllistlines in(f);
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!")) break;
    std::int32_t r = 0;
    if (!listnode(f, w[0], erl, rows, s.nr(), r)) return 1;
    // A row past nr is not skipped here: its columns still enter their list, add drops the ties,
    // and twomodecheck then refuses the file.
    if (r == 0) continue;
    for (std::size_t k = 1; k < w.size(); ++k) {
      std::int32_t c = 0;
      if (!listnode(f, w[k], ecl, cols, s.nc(), c)) return 1;
      s.add(r, c, 1);
    }
  }
  if (!twomodecheck(f, s, rows, cols, erl, ecl)) return 1;
  twomodelabels(s, rows, cols, erl, ecl);
  return 0;
}

constexpr std::int32_t nodelist2bwordlimit = 3276;

// NODELIST2B: a row line, then lines of column words up to "#" or "NEXT ROW".
template <class S>
smallint nodelist2b(dlsource& f, S& s, bool erl, bool ecl) {
  dllabellist rows, cols;
  starttwomode(s, rows, cols, erl, ecl);
  dllistlines in(f);
  // Cleared when the input ends within a row's column lines, so that the outer loop does not ask
  // for another line.
  bool more = true;
  while (more && in.parser()) {
    if (in.rest().empty()) continue;
    if (in.rest().front() == '!') break;
    std::int32_t r = 0;
    if (in.words().empty()) continue;
    if (!listnode(f, in.words()[0], erl, rows, s.nr(), r)) return 1;
    if (r == 0) continue;
    for (;;) {
      if (!in.parser()) {
        more = false;
        break;
      }
      // The mark must be all that is left of the line; within other words it is read as column
      // words.
      if (in.rest() == "#" || in.rest() == "NEXT ROW") break;
      for (std::string_view w : in.words()) {
        std::int32_t c = 0;
        if (!listnode(f, w, ecl, cols, s.nc(), c)) return 1;
        s.add(r, c, 1);
      }
    }
  }
  // Unlike twomodecheck, this format keeps a file with too many labels: add has dropped the ties
  // past the sizes, and the lists are cut below.
  const std::int32_t nrows = erl ? rows.size() : 0, ncols = ecl ? cols.size() : 0;
  if (nrows > s.nr())
    listbox(sys::msgkind::information, "WARNING: " + intstr(nrows) + " rows found in data file. Extra rows ignored.");
  if (ncols > s.nc())
    listbox(sys::msgkind::information, "WARNING: " + intstr(ncols) + " cols found in data file. Extra cols ignored.");
  listbox(sys::msgkind::information,
          "INFO: " + intstr(nrows) + " rows and " + intstr(ncols) + " cols found in data file.");
  // Comes before the cuts below: with 4000 column labels and 5000 columns declared, the matrix
  // goes to 3276 columns, the test of ncols against nc then finds nothing to cut, and cols.cut
  // trims the labels to 3276. ncols is 0 without embedded column labels, so the limit does not
  // apply then.
  if (ncols > nodelist2bwordlimit) {
    listbox(sys::msgkind::error, "ERROR: Program limited to 3276 words. Additional words ignored.");
    s.shrink(s.nr(), nodelist2bwordlimit);
  }
  if (erl && nrows < s.nr()) s.shrink(nrows, s.nc());
  if (ecl && ncols < s.nc()) s.shrink(s.nr(), ncols);
  // Must follow every shrink, since the lists are cut to the final sizes.
  rows.cut(s.nr());
  cols.cut(s.nc());
  twomodelabels(s, rows, cols, erl, ecl);
  return 0;
}

// EDGELIST1: node, node, optional value; "!", "#" and ";" end.
template <class S>
smallint edgelist1(dlsource& f, S& s, bool erl, bool symmet, bool ecl) {
  const bool labels = erl || ecl;
  dllabellist list;
  if (labels) startonemode(s, list);
  dllistlines in(f, 3);  // node, node and value: the rest of a line is not read
  // The first generation needs a square matrix here; otherwise add drops a mirrored cell that
  // falls outside.
  const bool mirror = symmet && (!s.first || s.nr() == s.nc());
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!#;")) break;
    if (w.size() < 2) continue;
    std::int32_t a = 0, b = 0;
    if (!listnode(f, w[0], labels, list, s.onemodebound(), a)) return 1;
    if (!listnode(f, w[1], labels, list, s.onemodebound(), b)) return 1;
    if (a == 0 || b == 0) continue;
    // A tie without a value counts 1. The value goes through singlevalue before the range test, so
    // that of a tie dropped next is handled too.
    const extended v = w.size() > 2 ? f.singlevalue(dllistvalue(w[2]), w[2], f.lastline()) : 1;
    // Guards the mirror as well: on a matrix of 3 x 5 the tie (4, 2) is outside but its mirror (2,
    // 4) is not, and would be entered alone.
    if (!s.inrange(a, b)) continue;
    s.add(a, b, v);
    if (mirror) s.add(b, a, v);
  }
  if (labels && !finishonemode(f, s, list, false)) return 1;
  return 0;
}

// EDGELIST2: row, column, optional value; only "!" ends.
template <class S>
smallint edgelist2(dlsource& f, S& s, bool erl, bool ecl) {
  dllabellist rows, cols;
  starttwomode(s, rows, cols, erl, ecl);
  dllistlines in(f, 3);  // node, node and value: the rest of a line is not read
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!")) break;
    if (w.size() < 2) continue;
    std::int32_t r = 0, c = 0;
    if (!listnode(f, w[0], erl, rows, s.nr(), r)) return 1;
    if (!listnode(f, w[1], ecl, cols, s.nc(), c)) return 1;
    if (r == 0 || c == 0) continue;
    // add does the range test, so positions past the sizes need none here; twomodecheck refuses
    // them after the data.
    s.add(r, c, w.size() > 2 ? f.singlevalue(dllistvalue(w[2]), w[2], f.lastline()) : 1);
  }
  if (!twomodecheck(f, s, rows, cols, erl, ecl)) return 1;
  twomodelabels(s, rows, cols, erl, ecl);
  return 0;
}

// The ranked lists: ego or row, then alters in order of rank.
template <class S>
smallint rankedlist(dlsource& f, S& s, bool onemode, bool erl, bool ecl) {
  dllabellist rows, cols;
  const bool rlab = onemode ? erl || ecl : erl, clab = onemode ? erl || ecl : ecl;
  // In one mode egos and alters share the list in rows, so that a label means the same node on
  // either side.
  dllabellist& colsin = onemode ? rows : cols;
  if (onemode) {
    if (rlab) startonemode(s, rows);
  } else {
    starttwomode(s, rows, cols, erl, ecl);
  }
  const std::int32_t rbound = onemode ? s.onemodebound() : s.nr();
  const std::int32_t cbound = onemode ? s.onemodebound() : s.nc();
  dllistlines in(f);
  while (in.parser()) {
    if (!in.rest().empty() && in.rest().front() == '!') break;
    const auto& w = in.words();
    if (w.empty()) continue;
    std::int32_t ego = 0;
    if (!listnode(f, w[0], rlab, rows, rbound, ego)) return 1;
    if (ego < 1 || ego > s.nr()) continue;
    std::int32_t rank = 0;
    for (std::size_t k = 1; k < w.size(); ++k) {
      std::int32_t alter = 0;
      if (!listnode(f, w[k], clab, colsin, cbound, alter)) return 1;
      if (alter < 1 || alter > s.nc()) continue;
      // The rank goes up only for an alter that is entered: with 10 columns, alters at positions
      // 4, 12 and 2 give rank 1 to column 4 and rank 2 to column 2. An alter named twice keeps its
      // later rank.
      s.set(ego, alter, ++rank);
    }
  }
  if (onemode) {
    if (rlab) {
      s.setrowlabels(rows.labels());
      s.setcollabels(rows.labels());
    }
  } else {
    twomodelabels(s, rows, cols, erl, ecl);
  }
  return 0;
}

template <class S>
smallint listformat(dlsource& f, S& s, std::int32_t format, bool symmet, bool erl, bool ecl) {
  // A code that is no list format returns 1 without a reason in f.problem; dlislistformat tells
  // beforehand.
  switch (format) {
    case dlnodelist1:
      return nodelist1(f, s, erl, symmet, ecl);
    case dlnodelist1b:
      return nodelist1b(f, s);
    case dlnodelist2:
      return nodelist2(f, s, erl, ecl);
    case dlnodelist2b:
      return nodelist2b(f, s, erl, ecl);
    case dledgelist1:
      return edgelist1(f, s, erl, symmet, ecl);
    case dledgelist2:
      return edgelist2(f, s, erl, ecl);
    case dlrankedlist1:
      return rankedlist(f, s, true, erl, ecl);
    case dlrankedlist2:
      return rankedlist(f, s, false, erl, ecl);
    default:
      return 1;
  }
}

}  // namespace

// Must name the same codes as the switch of listformat: a code accepted here but absent there
// would fail with status 1.
bool dlislistformat(std::int32_t format) {
  switch (format) {
    case dlnodelist1:
    case dlnodelist1b:
    case dlnodelist2:
    case dlnodelist2b:
    case dledgelist1:
    case dledgelist2:
    case dlrankedlist1:
    case dlrankedlist2:
      return true;
    default:
      return false;
  }
}

// Names the line read last, so it has to be built before the reader moves on.
std::string dlitemproblem(const dlsource& f, std::string_view text, std::int32_t n) {
  return "ERROR: Item [" + std::string(text) + "] on line " + intstr(f.lastline()) + " of " + f.name() +
         " is not a number between 1 and " + intstr(n) + ".";
}

// With n = 10 the word "10" gives 10, while "0" and "11" fail with out set to 0 and the message in
// f.problem.
smallint checkdlitem(dlsource& f, std::string_view text, std::int32_t n, std::int32_t& out) {
  std::int32_t v = 0;
  if (dlwholeint(text, v) && v >= 1 && v <= n) {
    out = v;
    return 0;
  }
  // Skipping the word would save the matrix without its tie.
  out = 0;
  f.problem = dlitemproblem(f, text, n);
  return 1;
}

smallint readdllist(dlsource& f, matrix& m, std::int32_t format, bool symmet, bool erl, bool ecl) {
  listsink<matrix> s{m, true};
  return listformat(f, s, format, symmet, erl, ecl);
}

// Begins in log mode, where no memory is taken for r x c cells. startr_ and stride_ keep the
// starting sizes, because a later shrink changes nr and nc but must not change where a cell lies.
void dllistcells::start(std::int32_t r, std::int32_t c, float fill) {
  nr = startr_ = r;
  nc = stride_ = c;
  fill_ = fill;
  maxrow_ = maxcol_ = 0;
  writes_.clear();
  wide_.clear();
  folded_ = true;
  dense_ = held_ = false;
  grid_ = {};
  queued_ = head_ = 0;
}

// start clears dense_, so the flag is set after it. The max with 0 keeps a negative size from
// turning into a huge count when converted.
void dllistcells::startdense(std::int32_t r, std::int32_t c, float fill) {
  start(r, c, fill);
  dense_ = true;
  stride_ = c;
  const std::size_t count = static_cast<std::size_t>(std::max(r, 0)) * static_cast<std::size_t>(std::max(c, 0));
  // Huge pages before the fill touches the block: fewer faults, and the
  // scattered writes of a list miss the translation cache less.
  grid_.reserve(count);
  sys::advisehugepages(grid_.data(), count * sizeof(float));
  // Stays within the reserved capacity, so the block filled is the one the advice was given for.
  grid_.assign(count, fill);
}

// Logs at first and turns into a full grid when the log reaches holdlimit_, so a sparse list never
// touches the full block of cells.
void dllistcells::startheld(std::int32_t r, std::int32_t c, float fill) {
  start(r, c, fill);
  held_ = true;
  stride_ = c;
  // The log and its copy bucketed by row stay within the cells' own bytes.
  const std::size_t count = static_cast<std::size_t>(std::max(r, 0)) * static_cast<std::size_t>(std::max(c, 0));
  // If a write takes 16 bytes, 1000 x 1000 cells (4,000,000 bytes) allow 4,000,000 / 32 = 125,000
  // writes.
  holdlimit_ = count * sizeof(float) / (2 * sizeof(write));
  // Reserved whole, so the log is never moved as it grows; pages that no
  // write reaches are never touched.
  writes_.reserve(holdlimit_);
  sys::advisehugepages(writes_.data(), holdlimit_ * sizeof(write));
}

// Moves from the log to the grid in the middle of a reading. The log, the current sizes and the
// highest row and column are saved first, because startdense goes through start, which clears
// them. The writes are replayed in their order, sets and sums apart; held_ ends up false, so this
// happens once per start.
void dllistcells::hold() {
  std::vector<write> log;
  std::vector<extended> wide;
  log.swap(writes_);
  wide.swap(wide_);
  const std::int32_t r = nr, c = nc, mr = maxrow_, mc = maxcol_;
  startdense(startr_, stride_, fill_);
  setsize(r, c);
  maxrow_ = mr;
  maxcol_ = mc;
  for (const write& w : log) queue(w.i, w.j, dllistlevel::valueof(w, wide), w.add());
}

void dllistcells::log(std::int32_t i, std::int32_t j, extended x, bool add) {
  // The write in hand is not in the log yet, so it is queued after the replay and keeps its place
  // in the order.
  if (held_ && writes_.size() >= holdlimit_) {
    hold();
    queue(i, j, x, add);
    return;
  }
  const auto narrow = static_cast<float>(x);
  // Bit 0 marks a sum; the bits above hold the place in wide_, from 1, of a value that float
  // cannot hold exactly, or 0 when narrow is exact. Adding 1 gives tag 1; adding 0.1 as the first
  // such value gives 1 | 1 << 1 = 3.
  std::uint32_t tag = add ? 1 : 0;
  if (static_cast<extended>(narrow) != x) {
    wide_.push_back(x);
    tag |= static_cast<std::uint32_t>(wide_.size()) << 1;
  }
  writes_.push_back({i, j, narrow, tag});
  folded_ = false;
}

// Does no range test: row and column must lie within the starting sizes, as listsink makes sure.
// The value is rounded to float at once, whereas addcell keeps it in full until it is summed.
void dllistcells::fput(std::int32_t i, std::int32_t j, extended x) {
  maxrow_ = std::max(maxrow_, i);
  maxcol_ = std::max(maxcol_, j);
  if (dense_) {
    queue(i, j, static_cast<float>(x), false);
    return;
  }
  log(i, j, static_cast<float>(x), false);
}

void dllistcells::addcell(std::int32_t i, std::int32_t j, extended x) {
  maxrow_ = std::max(maxrow_, i);
  maxcol_ = std::max(maxcol_, j);
  if (dense_) {
    queue(i, j, x, true);
    return;
  }
  log(i, j, x, true);
}

dllistlevel dllistcells::takelevel() {
  // In the sizes of the start, whatever a shrink made of nr and nc since.
  dllistlevel l;
  // The log goes over unfolded, so the level applies it itself, and it needs the starting sizes
  // and the fill to do so.
  l.nr = startr_;
  l.nc = stride_;
  l.fill = fill_;
  if (dense_) {
    l.whole_ = true;
    l.grid_ = takecells();
  } else {
    l.log_.swap(writes_);
    l.wide_.swap(wide_);
    folded_ = true;
  }
  held_ = false;
  return l;
}

// A ring of writes waiting for their cells: the prefetch has the length of the queue to bring a
// cell into the cache before it is changed. The place comes from stride_, not nc: with a stride of
// 5, cell (3, 2) is at 2 * 5 + 1 = 11.
void dllistcells::queue(std::int32_t i, std::int32_t j, extended x, bool add) {
  const std::size_t at =
      static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(j - 1);
  __builtin_prefetch(grid_.data() + at, 1);
  if (queued_ == queuelength) {
    // The oldest write leaves first and the new one takes its slot, so writes to one cell are
    // applied in the order of the data.
    apply(queue_[head_]);
    queue_[head_] = {at, x, add};
    head_ = (head_ + 1) % queuelength;
    return;
  }
  queue_[(head_ + queued_++) % queuelength] = {at, x, add};
}

void dllistcells::apply(const pending& w) { dllistlevel::apply(grid_[w.at], w.add, w.value); }

// Until this runs, up to queuelength writes are missing from grid_, so it has to come before the
// cells are read.
void dllistcells::flush() {
  for (; queued_ > 0; --queued_) {
    apply(queue_[head_]);
    head_ = (head_ + 1) % queuelength;
  }
  head_ = 0;
}

// Leaves one write per cell, in order of row and column. The sort is stable because a set and a
// sum in one cell give different results in a different order. With a fill of 0, two sums of 1 at
// (2, 3) become one set of 2; writes logged later sort behind it and go on from there.
void dllistcells::fold() const {
  if (folded_) return;
  std::stable_sort(writes_.begin(), writes_.end(),
                   [](const write& a, const write& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
  std::size_t out = 0;
  for (std::size_t k = 0; k < writes_.size();) {
    const std::int32_t i = writes_[k].i, j = writes_[k].j;
    float v = fill_;
    for (; k < writes_.size() && writes_[k].i == i && writes_[k].j == j; ++k)
      dllistlevel::apply(v, writes_[k].add(), dllistlevel::valueof(writes_[k], wide_));
    // out never passes the writes already taken in, so the log is folded in place. Tag 0 means a
    // plain set with no wide value, which is why wide_ can be cleared afterwards.
    writes_[out++] = {i, j, v, 0};
  }
  writes_.resize(out);
  wide_.clear();
  folded_ = true;
}

// Calls f for rows 1 to r in order, also for rows without a write, which hold the fill. The row
// pointer is good only during the call, as the next block reuses the buffer.
void dllistlevel::rowsfromlog(std::int32_t r, std::int32_t c,
                              const std::function<void(std::int32_t, const float*)>& f) const {
  r = std::clamp(r, 0, nr);
  c = std::clamp(c, 0, nc);
  // With no rows the clamp below would have an upper bound under its lower one.
  if (r == 0) return;
  // The writes go to blocks of rows of about 1 MB of cells, by a stable
  // counting sort (each cell's writes keep the order of the data); a block is
  // filled and written from the cache. Few blocks keep the sort's stores in
  // few streams.
  const std::size_t width = static_cast<std::size_t>(std::max(c, 1));
  // For 1000 columns a block has 262144 / 1000 = 262 rows, so 1000 rows make (1000 + 261) / 262 =
  // 4 blocks, the last one shorter.
  const auto block = static_cast<std::int32_t>(std::clamp<std::size_t>((std::size_t{1} << 18) / width, 1, r));
  const std::size_t blocks = static_cast<std::size_t>((r + block - 1) / block);
  std::vector<std::uint32_t> blockof(static_cast<std::size_t>(r) + 1);
  for (std::int32_t i = 1; i <= r; ++i)
    blockof[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>((i - 1) / block);
  // Counts go one place up, so that the running sum gives each block's start: blocks of 3, 0 and 2
  // writes give 0, 3, 3, 5, and block b has the writes from first[b] up to first[b + 1].
  std::vector<std::size_t> first(blocks + 1, 0);
  for (const write& w : log_)
    if (w.i >= 1 && w.i <= r) ++first[blockof[static_cast<std::size_t>(w.i)] + 1];
  for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
  // Every slot is written before it is read: no fill.
  const auto byblock = std::make_unique_for_overwrite<write[]>(first.back());
  {
    // A copy that moves on as slots fill; first itself is needed unchanged as the bounds below.
    // The row test must be the same as in the counting loop, or writes would land in another
    // block's slots.
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (const write& w : log_)
      if (w.i >= 1 && w.i <= r) byblock[next[blockof[static_cast<std::size_t>(w.i)]]++] = w;
  }
  std::vector<float> cells(static_cast<std::size_t>(block) * static_cast<std::size_t>(c));
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::int32_t lo = static_cast<std::int32_t>(b) * block + 1, hi = std::min(r, lo + block - 1);
    std::fill_n(cells.begin(), static_cast<std::size_t>(hi - lo + 1) * static_cast<std::size_t>(c), fill);
    for (std::size_t k = first[b]; k < first[b + 1]; ++k) {
      const write& w = byblock[k];
      // Columns cut off are passed over only here; their writes were counted and placed like the
      // others.
      if (w.j >= 1 && w.j <= c)
        apply(
            cells[static_cast<std::size_t>(w.i - lo) * static_cast<std::size_t>(c) + static_cast<std::size_t>(w.j - 1)],
            w.add(), valueof(w));
    }
    for (std::int32_t i = lo; i <= hi; ++i)
      f(i, static_cast<const float*>(cells.data() + static_cast<std::size_t>(i - lo) * static_cast<std::size_t>(c)));
  }
}

std::vector<float> dllistlevel::takecells(std::int32_t r, std::int32_t c) {
  r = std::clamp(r, 0, nr);
  c = std::clamp(c, 0, nc);
  std::vector<float> v;
  // The grid lies row after row, so with the full width a cut of rows is a cut at the end: 10 x 5
  // taken as 4 x 5 keeps the first 20 cells. Fewer columns move each row's start, so the rows are
  // copied one by one.
  if (whole_ && c == nc) {
    v.swap(grid_);
    v.resize(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
  } else {
    v.resize(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    eachrow(r, c, [&](std::int32_t i, const float* row) {
      std::copy_n(row, c, v.begin() + static_cast<std::ptrdiff_t>(i - 1) * c);
    });
  }
  // The level gives up its data whichever way was taken, so its cells can be had only once.
  grid_ = {};
  log_ = {};
  wide_ = {};
  whole_ = false;
  return v;
}

smallint readdllist(dlsource& f, dllistcells& m, std::int32_t format, bool symmet, bool erl, bool ecl) {
  listsink<dllistcells> s{m, true};
  return listformat(f, s, format, symmet, erl, ecl);
}

// NODELIST1 has its own readers here. The one for labels reports into f.warnings and returns 0
// even with too many labels; the one for numbers refuses a bad ID, and its false becomes status 1.
smallint readdllist(dlsource& f, tmat& m, std::int32_t format, bool symmet, bool erl, bool ecl) {
  smallint st = 0;
  if (format == dlnodelist1) {
    if (erl || ecl) st = readdlnodelist1labels(f, m, erl, true, symmet, f.warnings, ecl);
    else st = readdlnodelist1numbers(f, m, f.warnings, symmet, true) ? 0 : 1;
  } else {
    listsink<tmat> s{m, false};
    st = listformat(f, s, format, symmet, erl, ecl);
  }
  return st;
}

smallint readdlnodelist1labels(dlsource& f, tmat& m, bool erl, bool zerofill, bool symmetrize,
                               std::vector<std::string>& msgs, bool ecl) {
  std::int32_t n = std::min(m.nr, m.nc);
  if (m.nr != m.nc) {
    msgs.push_back("ERROR: Unequal number of rows and columns -- impossible for nodelist1 format.");
    m.setsize(n, n);
  }
  // Ties are added to what the cells hold, so without the fill earlier contents would count as
  // ties.
  if (zerofill) m.fill(true, 0);
  const bool mirror = symmetrize && m.nr == m.nc;
  listsink<tmat> s{m, false};
  dllabellist list;
  const bool labels = erl || ecl;
  if (labels) startonemode(s, list);
  dllistlines in(f);
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!")) break;
    // Unlike listnode this does not refuse the file: an ego or alter outside the matrix is passed
    // over. Each side goes by its own flag, so egos may be labels while alters are numbers.
    const std::int32_t ego = erl ? list.find(w[0]) : dlintorzero(w[0]);
    if (ego < 1 || ego > m.nr) continue;
    for (std::size_t k = 1; k < w.size(); ++k) {
      const std::int32_t alter = ecl ? list.find(w[k]) : dlintorzero(w[k]);
      if (alter < 1 || alter > m.nc) continue;
      s.add(ego, alter, 1);
      if (mirror) s.add(alter, ego, 1);
    }
  }
  // For 10 nodes, 7 labels lower n to 7 and the matrix shrinks to 7 x 7; 12 labels leave n at 10
  // and the list is cut to its first 10. n has to be lowered before the shrink, which uses it.
  if (labels && list.size() < n) {
    msgs.push_back("WARNING: Only " + intstr(list.size()) + " nodes found.");
    n = list.size();
  }
  s.shrink(n, n);
  if (list.size() > n) {
    msgs.push_back("WARNING: Data file contains " + intstr(list.size()) + " nodes, not " + intstr(n));
    list.cut(n);
  }
  if (labels) {
    s.setrowlabels(list.labels());
    s.setcollabels(list.labels());
  }
  return 0;
}

// On false the ties entered before the bad ID stay in m, so the caller must not use the matrix.
// Egos and alters are both checked against the number of rows.
bool readdlnodelist1numbers(dlsource& f, tmat& m, std::vector<std::string>& msgs, bool symmetrize, bool zerofill) {
  (void)msgs;  // a bad ID ends the reading with its reason in f.problem
  if (zerofill) m.fill(true, 0);
  const bool mirror = symmetrize && m.nr == m.nc;
  listsink<tmat> s{m, false};
  dllistlines in(f);
  while (in.quick()) {
    const auto& w = in.words();
    // "!" ends a matrix here too, so that the next matrix of the file is
    // not read as bad IDs of this one.
    if (in.endsat("!")) break;
    // A bad ID refuses the file: dropped, its ties would be lost unsaid.
    std::int32_t ego = 0;
    if (checkdlitem(f, w[0], m.nr, ego) != 0) return false;
    for (std::size_t k = 1; k < w.size(); ++k) {
      std::int32_t alter = 0;
      if (checkdlitem(f, w[k], m.nr, alter) != 0) return false;
      s.add(ego, alter, 1);
      if (mirror) s.add(alter, ego, 1);
    }
  }
  return true;
}

}  // namespace vt
