// The matrix and vector printers of the logs. Every line is built once in a
// reused buffer and handed to the target whole, so a print costs time in
// proportion to the cells it shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "core/vectors/uvariant.h"
#include "core/firstgen/uvector.h"
#include "platform/system/codepage.h"
#include "platform/system/parallel.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/utlogfile.h"

namespace vt {

namespace {

constexpr std::int32_t widepage = 32000;
constexpr extended zerolimit = 1E-7L;

// ---- text pieces -------------------------------------------------------------

std::int32_t chars(std::string_view s) { return static_cast<std::int32_t>(sys::utf8length(s)); }

void blanks(std::string& line, std::int32_t n) {
  if (n > 0) line.append(static_cast<std::size_t>(n), ' ');
}

// s right-aligned in w characters; a longer s is written whole.
void right(std::string& line, std::string_view s, std::int32_t w) {
  blanks(line, w - chars(s));
  line += s;
}

// The first k characters of s.
std::string_view firstchars(std::string_view s, std::int32_t k) {
  return s.substr(0, k > 0 ? sys::utf8advance(s, 0, static_cast<std::size_t>(k)) : 0);
}

void dashesto(std::string& line, std::int32_t n) {
  if (n > 0) line.append(static_cast<std::size_t>(n), '-');
}

// ---- labels and display lists ---------------------------------------------------

// Positions 1..n of v that hold a stored text.
std::int32_t storedcount(const tstrvec& v) {
  if (!v.hasval(0) || v.n <= 0) return 0;
  return std::min(v.n, v.getallocn());
}

bool haslabels(const tstrvec& v) { return storedcount(v) > 0; }

// The stored labels of 1..count are "1", "2", ...; absent ones count as such.
bool ordinallabels(const tstrvec& v, std::int32_t count) {
  std::int32_t top = std::min(storedcount(v), count);
  for (std::int32_t i = 1; i <= top; ++i)
    if (v.getvalue(i) != std::to_string(i)) return false;
  return true;
}

// The stored labels of 1..count all read as numbers; absent ones count as numbers.
bool numericlabels(const tstrvec& v, std::int32_t count) {
  std::int32_t top = std::min(storedcount(v), count);
  long double x;
  for (std::int32_t i = 1; i <= top; ++i)
    if (!texttoextended(v.getvalue(i), x)) return false;
  return true;
}

// The shown positions of one dimension: the first `top` entries of a
// display list in its order (read through get), or 1..count when it has
// none. Entries outside 1..count are not shown, so a stale list never reads
// past the matrix.
template <class Get>
std::vector<std::int32_t> shownof(std::int32_t top, std::int32_t count, Get get) {
  std::vector<std::int32_t> out;
  if (top <= 0) {
    out.resize(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(out.begin(), out.end(), 1);
    return out;
  }
  out.reserve(static_cast<std::size_t>(top));
  for (std::int32_t k = 1; k <= top; ++k) {
    std::int32_t p = get(k);
    if (p >= 1 && p <= count) out.push_back(p);
  }
  return out;
}

std::vector<std::int32_t> shownpositions(const tdsl& dsl, std::int32_t count) {
  return shownof(dsl.hasval(0) && dsl.n > 0 ? std::min(dsl.n, dsl.getallocn()) : 0, count,
                 [&dsl](std::int32_t k) { return dsl.getvalue(k); });
}

std::vector<std::int32_t> shownpositions(const dslvector& dsl, std::int32_t count) {
  return shownof(dsl.hasval() ? std::min(dsl.n, dsl.allocn) : 0, count, [&dsl](std::int32_t k) { return dsl.iget(k); });
}

std::int32_t longestlabel(const tstrvec& v, const std::vector<std::int32_t>& rows) {
  std::int32_t m = 0;
  for (std::int32_t i : rows) m = std::max(m, chars(v.lget(i)));
  return m;
}

// ---- width, decimals and cells ----------------------------------------------------

struct valuerange {
  extended lo = 1E38L;
  extended hi = -1E37L;
  bool whole = true;
};

// Tables from this many cells on are scanned and have their row lines built
// on every core, a block of rows at a time, and handed on in order: the
// result is the same as from one core.
constexpr std::size_t parallelcells = std::size_t{1} << 16;
constexpr std::int64_t parallelrows = 64;

template <class Cell>
void scanrange(valuerange& r, const Cell& cell, const std::int32_t* rows, std::size_t nrows,
               const std::vector<std::int32_t>& cols, float scale) {
  const extended s = scale;
  for (std::size_t k = 0; k < nrows; ++k)
    for (std::int32_t j : cols) {
      extended v = cell(rows[k], j);
      if (!(v < missingthreshold)) continue;
      v *= s;
      if (v < r.lo) r.lo = v;
      if (v > r.hi) r.hi = v;
      extended a = std::fabs(v);
      if (r.whole && a - std::floor(a) > 1E-9L) r.whole = false;
    }
}

// The smallest and largest shown value after scaling, and whether all are
// whole; onevery: the rows in blocks on every core (cell only reads), merged
// in row order, so a tie keeps the first value as in one scan.
template <class Cell>
valuerange displayrange(const Cell& cell, const std::vector<std::int32_t>& rows, const std::vector<std::int32_t>& cols,
                        float scale, bool onevery) {
  valuerange r;
  if (onevery) {
    sys::reduceblocks(
        static_cast<std::int64_t>(rows.size()), parallelrows, r,
        [&](valuerange& p, std::int64_t first, std::int64_t last) {
          scanrange(p, cell, rows.data() + first, static_cast<std::size_t>(last - first), cols, scale);
        },
        [](valuerange& total, const valuerange& p) {
          if (p.lo < total.lo) total.lo = p.lo;
          if (p.hi > total.hi) total.hi = p.hi;
          total.whole = total.whole && p.whole;
        });
  } else {
    scanrange(r, cell, rows.data(), rows.size(), cols, scale);
  }
  if (std::fabs(r.lo) < 1 && std::fabs(r.hi) < 1) r.whole = false;
  return r;
}

// The options of tdisplayoptions beyond the width and decimals.
struct cellrules {
  bool wholeplain = false;
  bool widen = false;
  bool significant = false;
};
cellrules rulesof(const tdisplayoptions& o) { return {o.wholeplain, o.widen, o.significant}; }

struct cellformat {
  std::int32_t w = 0;
  std::int32_t d = 0;  // negative: whole cells without decimals, the others with -d
  float scale = 1;
  std::string zero;     // right-aligned in w
  std::string missing;  // right-aligned in w
  bool significant = false;
};

// zeroasnumber: a zero text of "0" prints as the number 0 in the cell format.
template <class Cell>
cellformat resolveformatof(const Cell& cell, const std::vector<std::int32_t>& rows,
                           const std::vector<std::int32_t>& cols, std::int32_t w, std::int32_t d, float scale,
                           const std::string& zero, bool zeroasnumber, cellrules rules, bool onevery = false) {
  if (w < 0) w = columnwidth;
  if (d < 0) d = decimals;
  if (w < 1 || d < 0 || rules.widen) {
    valuerange r = displayrange(cell, rows, cols, scale, onevery);
    if (d < 0) d = r.whole ? 0 : std::abs(decimals);
    if (w < 1) w = std::max(rangewidth(d, r.lo, r.hi), std::abs(columnwidth));
    else if (rules.widen && r.lo <= r.hi) w = std::max(w, rangewidth(d, r.lo, r.hi));
  }
  cellformat f;
  f.w = w;
  f.d = rules.wholeplain ? -d : d;
  f.scale = scale;
  f.significant = rules.significant;
  std::string z = zero == "0" && zeroasnumber ? realstr(w, rules.wholeplain ? 0 : d, 0) : zero;
  right(f.zero, z, w);
  right(f.missing, missingsymbol, w);
  return f;
}

// m as rows of singles when its cells read as a tsmat's own (a kind that
// reads them otherwise, levels or scaling, keeps its fget).
const tsmat* singlecells(const tmat& m) {
  const std::type_info& t = typeid(m);
  return t == typeid(tsmat) || t == typeid(tsmatds) ? static_cast<const tsmat*>(&m) : nullptr;
}

cellformat resolveformat(const tmat& m, const std::vector<std::int32_t>& rows, const std::vector<std::int32_t>& cols,
                         std::int32_t w, std::int32_t d, float scale, const std::string& zero, cellrules rules) {
  // Single-precision cells read through their rows: a long table is scanned
  // without a virtual call per cell.
  if (const auto* s = singlecells(m))
    return resolveformatof([s](std::int32_t i, std::int32_t j) { return static_cast<extended>(s->row(i)[j - 1]); },
                           rows, cols, w, d, scale, zero, true, rules, rows.size() * cols.size() >= parallelcells);
  return resolveformatof([&m](std::int32_t i, std::int32_t j) { return m.fget(i, j); }, rows, cols, w, d, scale, zero,
                         true, rules);
}

// A number wider than the cell keeps a blank before it, so that it never
// runs into its neighbour (a width set by hand, or the widest numbers).
void keepblank(std::string& line, std::size_t at, const cellformat& f) {
  if (at > 0 && line.size() - at >= static_cast<std::size_t>(std::max(f.w, 1)) && line[at] != ' ' &&
      line[at - 1] != ' ')
    line.insert(at, 1, ' ');
}

void appendcell(std::string& line, const cellformat& f, extended v) {
  if (v >= missingthreshold) line += f.missing;
  else if (f.significant ? v == 0 : std::fabs(v) < zerolimit) line += f.zero;
  else {
    extended x = v * static_cast<extended>(f.scale);
    // A product at the missing threshold comes back unpadded from realstr.
    if (x >= missingthreshold) line += f.missing;
    else {
      const std::size_t at = line.size();
      if (f.significant) line += significantstr(f.w, f.d, x);
      else appendreal(line, f.w, f.d, x);
      keepblank(line, at, f);
    }
  }
}

// A single-precision cell, the text of the extended path: v * scale of two
// floats is exact in a double as in an extended, so the common cells need no
// extended arithmetic.
void appendcell(std::string& line, const cellformat& f, float v) {
  static const float missing = firstsinglefrom(missingthreshold), nonzero = firstsinglefrom(zerolimit);
  if (f.significant) appendcell(line, f, static_cast<extended>(v));
  else if (v >= missing) line += f.missing;
  else if (std::fabs(v) < nonzero) line += f.zero;
  else {
    const double x = static_cast<double>(v) * static_cast<double>(f.scale);
    if (std::fabs(x) < 1E18) {
      const std::size_t at = line.size();
      appendrealdouble(line, f.w, f.d, x);
      keepblank(line, at, f);
    } else appendcell(line, f, static_cast<extended>(v));
  }
}

// The column numbers of one block: on one line, or one line per digit when
// the number nc does not fit the width (each number's first `cut` characters,
// aligned on their last digit). after(k) is what follows the block's k-th column.
template <class Out, class After>
void columnnumbers(Out& out, std::string& line, std::int32_t indent, const std::vector<std::int32_t>& block,
                   std::int32_t nc, std::int32_t w, After after, std::size_t cut = 4) {
  if (rangewidth(0, 1, nc) > w) {
    std::vector<std::string> texts;
    texts.reserve(block.size());
    std::size_t depth = 0;
    for (std::int32_t j : block) {
      texts.push_back(std::to_string(j).substr(0, cut));
      depth = std::max(depth, texts.back().size());
    }
    for (std::size_t r = 0; r < depth; ++r) {
      line.clear();
      blanks(line, indent);
      for (std::size_t k = 0; k < block.size(); ++k) {
        const std::string& t = texts[k];
        std::size_t lead = depth - t.size();
        blanks(line, w - 1);
        line += r >= lead ? t[r - lead] : ' ';
        line += after(k);
      }
      out(line);
    }
  } else {
    line.clear();
    blanks(line, indent);
    for (std::size_t k = 0; k < block.size(); ++k) {
      right(line, std::to_string(block[k]), w);
      line += after(k);
    }
    out(line);
  }
}

// The rule under the column heads: per column w - 1 hyphens right-aligned in w.
template <class Out>
void cellrule(Out& out, std::string& line, std::int32_t indent, std::size_t columns, std::int32_t w) {
  line.clear();
  blanks(line, indent);
  for (std::size_t k = 0; k < columns; ++k) {
    line += ' ';
    dashesto(line, w - 1);
  }
  out(line);
}

// ---- the reference layout -------------------------------------------------------------

// The row lines of a long table are built in one run for all its column
// blocks.

// A target that takes lines already ending in its line end, many at once.
template <class Out>
concept wholelinestarget = requires(Out& out, std::string_view s) {
  out.lines(s);
};

// rowline(text, i, b) appends row i of column block b, about linebytes long;
// head(b) prints the heads of column block b before its rows, an empty line
// follows them.
template <class Out, class Head, class Row>
void parallellines(Out& out, std::size_t colblocks, const std::vector<std::int32_t>& rows, std::int64_t linebytes,
                   Head& head, Row& rowline) {
  sys::linesrun job;
  job.groups = static_cast<std::int64_t>(colblocks);
  job.count = static_cast<std::int64_t>(rows.size());
  job.perblock = parallelrows;
  job.linebytes = linebytes;
  job.line = [&](std::string& text, std::int64_t b, std::int64_t r) {
    rowline(text, rows[static_cast<std::size_t>(r)], static_cast<std::size_t>(b));
  };
  job.head = [&](std::int64_t b) { head(static_cast<std::size_t>(b)); };
  job.tail = [&](std::int64_t) { out(std::string()); };
  if constexpr (wholelinestarget<Out>) {
    job.lineend = textlineend;
    job.out = [&](std::string_view s) { out.lines(s); };
  } else {
    job.out = [&](std::string_view s) { out(s); };
  }
  sys::parallellines(job);
}

enum class numbering { ordinal, numeric };

template <class Out>
void layoutmatrix(Out&& out, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                  const std::string& zero, const std::string& title, numbering rule, cellrules rules = {}) {
  out(std::string());
  std::vector<std::int32_t> rows = shownpositions(m.rdsl, m.nr);
  std::vector<std::int32_t> cols = shownpositions(m.cdsl, m.nc);
  bool rownumbers, colnumbers;
  if (rule == numbering::ordinal) {
    rownumbers = !ordinallabels(m.rdvn, m.nr) && m.nr > 1;
    colnumbers = !ordinallabels(m.cdvn, m.nc) && m.nc > 1;
  } else {
    rownumbers = !numericlabels(m.rdvn, m.nr) && m.nr > 1;
    colnumbers = !numericlabels(m.cdvn, m.nc) && m.nc > 1;
  }
  if (!title.empty()) {
    out(title);
    out(std::string());
  }
  cellformat f = resolveformat(m, rows, cols, w, d, scale, zero, rules);
  if (pw < 0) pw = widepage;
  const std::int32_t L = longestlabel(m.rdvn, rows) + 2;
  const std::int32_t H = L + 3;
  std::int32_t C = static_cast<std::int32_t>(
      std::clamp<std::int64_t>((static_cast<std::int64_t>(pw) - L - 4) / f.w, 1, std::max(m.nc, 1)));
  const bool labelline = !(colnumbers && !haslabels(m.cdvn));
  const auto* single = singlecells(m);

  std::string line;
  std::vector<std::int32_t> block;
  const auto width = static_cast<std::size_t>(C);
  const std::size_t colblocks = (cols.size() + width - 1) / width;
  // The column numbers, labels and rule of column block b.
  auto head = [&](std::size_t b) {
    const std::size_t first = b * width, last = std::min(cols.size(), first + width);
    block.assign(cols.begin() + static_cast<std::ptrdiff_t>(first), cols.begin() + static_cast<std::ptrdiff_t>(last));
    if (colnumbers) columnnumbers(out, line, H, block, m.nc, f.w, [](std::size_t) { return std::string_view(); });
    if (labelline) {
      line.clear();
      blanks(line, H);
      for (std::int32_t j : block) {
        std::string label = m.cdvn.lget(j);
        right(line, firstchars(label, f.w - 1), f.w);
      }
      out(line);
    }
    cellrule(out, line, H, block.size(), f.w);
  };
  // Row i over the columns of block b; it reads only what the heads leave alone.
  auto rowline = [&](std::string& text, std::int32_t i, std::size_t b) {
    const std::size_t first = b * width, last = std::min(cols.size(), first + width);
    if (rownumbers) right(text, std::to_string(i), 3);
    else blanks(text, 3);
    std::string label = m.rdvn.lget(i);
    blanks(text, L - chars(label) - 1);
    text += label;
    text += ' ';
    if (single) {
      const float* r = single->row(i);
      for (std::size_t k = first; k < last; ++k) appendcell(text, f, r[cols[k] - 1]);
    } else {
      for (std::size_t k = first; k < last; ++k) appendcell(text, f, m.fget(i, cols[k]));
    }
  };
  if (single && rows.size() * cols.size() >= parallelcells) {
    parallellines(out, colblocks, rows, H + static_cast<std::int64_t>(width) * f.w, head, rowline);
    return;
  }
  for (std::size_t b = 0; b < colblocks; ++b) {
    head(b);
    for (std::int32_t i : rows) {
      line.clear();
      rowline(line, i, b);
      out(line);
    }
    out(std::string());
  }
}

// ---- the blocked layout -----------------------------------------------------------------

struct classed {
  std::int32_t pos;
  std::int32_t cls;
};

// The shown positions of one dimension with their classes, sorted by class;
// false when the partition has no class for a shown position.
bool blockorder(const tdsl& dsl, std::int32_t count, const tivec& part, std::vector<classed>& out) {
  std::vector<std::int32_t> shown = shownpositions(dsl, count);
  std::int32_t top = part.hasval(0) && part.n > 0 ? std::min(part.n, part.getallocn()) : 0;
  out.clear();
  out.reserve(shown.size());
  for (std::int32_t p : shown) {
    if (p > top) return false;
    out.push_back({p, part.getvalue(p)});
  }
  // Stable, so the members of a class keep their display order.
  std::stable_sort(out.begin(), out.end(), [](const classed& a, const classed& b) { return a.cls < b.cls; });
  return true;
}

// A matrix of either generation as the printers read it.
struct gridview {
  std::string title;
  std::int32_t nc = 0;  // the matrix's column count (the column-number width)
  std::function<extended(std::int32_t, std::int32_t)> cell;
  bool rowlabels = false, collabels = false;
  std::function<std::string(std::int32_t)> rowlabel, collabel;
};

gridview viewof(const tmat& m) {
  gridview v;
  v.title = m.title;
  v.nc = m.nc;
  v.cell = [&m](std::int32_t i, std::int32_t j) { return m.fget(i, j); };
  v.rowlabels = haslabels(m.rdvn);
  v.collabels = haslabels(m.cdvn);
  v.rowlabel = [&m](std::int32_t i) { return m.rdvn.lget(i); };
  v.collabel = [&m](std::int32_t j) { return m.cdvn.lget(j); };
  return v;
}

std::int32_t longestof(const gridview& v, const std::vector<std::int32_t>& rows) {
  std::int32_t m = 0;
  for (std::int32_t i : rows) m = std::max(m, chars(v.rowlabel(i)));
  return m;
}

// Rows and columns already in class order (rc, cc); rules between classes.
template <class Out>
void layoutgrouped(Out&& out, const gridview& v, const std::vector<classed>& rc, const std::vector<classed>& cc,
                   std::int32_t pw, std::int32_t w, std::int32_t d, float scale, const std::string& zero,
                   bool zeroasnumber, std::size_t cut) {
  if (!v.title.empty()) {
    out(v.title);
    out(std::string());
  }
  std::vector<std::int32_t> rows, cols;
  rows.reserve(rc.size());
  cols.reserve(cc.size());
  for (const auto& r : rc) rows.push_back(r.pos);
  for (const auto& c : cc) cols.push_back(c.pos);
  cellformat f = resolveformatof(v.cell, rows, cols, w, d, scale, zero, zeroasnumber, {});
  const std::int32_t L = v.rowlabels ? longestof(v, rows) + 2 : 1;
  const std::int32_t H = L + 4;
  // In 64 bits: any page width, however far below 0, means one block.
  std::int64_t C = std::min<std::int64_t>((static_cast<std::int64_t>(pw) - L - 6) / f.w, v.nc);
  if (C < 1) C = std::max(v.nc, 1);

  // boundary[k]: shown column k is the last one or the next has another class.
  std::vector<char> boundary(cc.size());
  for (std::size_t k = 0; k < cc.size(); ++k) boundary[k] = k + 1 == cc.size() || cc[k + 1].cls != cc[k].cls;

  std::string line;
  std::vector<std::int32_t> block;
  for (std::size_t first = 0; first < cols.size(); first += static_cast<std::size_t>(C)) {
    std::size_t last = std::min(cols.size(), first + static_cast<std::size_t>(C));
    block.assign(cols.begin() + static_cast<std::ptrdiff_t>(first), cols.begin() + static_cast<std::ptrdiff_t>(last));
    auto gap = [&](std::size_t k) { return std::string_view(boundary[first + k] ? "  " : ""); };
    columnnumbers(out, line, H, block, v.nc, f.w, gap, cut);
    if (v.collabels) {
      line.clear();
      blanks(line, H);
      for (std::size_t q = 0; q < block.size(); ++q) {
        std::string label = v.collabel(block[q]);
        right(line, firstchars(label, f.w - 1), f.w);
        if (boundary[first + q]) line += "  ";
      }
      out(line);
    }
    line.clear();
    blanks(line, H);
    for (std::size_t q = 0; q < block.size(); ++q) {
      dashesto(line, f.w);
      if (first + q + 1 == cols.size()) line += "- ";
      else if (boundary[first + q]) line += "--";
    }
    out(line);
    auto rule = [&](bool closing) {
      line.clear();
      if (closing) blanks(line, 3 + L + 1);
      else {
        blanks(line, 3 + L);
        line += '-';
      }
      for (std::size_t q = 0; q < block.size(); ++q) {
        dashesto(line, f.w);
        if (boundary[first + q]) line += "--";
      }
      out(line);
    };
    for (std::size_t r = 0; r < rc.size(); ++r) {
      const std::int32_t i = rc[r].pos;
      line.clear();
      right(line, std::to_string(i), 3);
      if (v.rowlabels) {
        std::string label = v.rowlabel(i);
        blanks(line, L + 1 - chars(label) - 2);
        line += label;
      }
      line += " |";
      for (std::size_t q = 0; q < block.size(); ++q) {
        appendcell(line, f, v.cell(i, block[q]));
        if (boundary[first + q]) line += " |";
      }
      out(line);
      if (r + 1 == rc.size()) rule(true);
      else if (rc[r + 1].cls != rc[r].cls) rule(false);
    }
    out(std::string());
  }
  out(std::string());
}

template <class Out>
bool layoutblocked(Out&& out, const tmat& m, const tivec& rowpart, const tivec& colpart, std::int32_t pw,
                   std::int32_t w, std::int32_t d, float scale, const std::string& zero) {
  std::vector<classed> rc, cc;
  if (!blockorder(m.rdsl, m.nr, rowpart, rc) || !blockorder(m.cdsl, m.nc, colpart, cc)) return false;
  layoutgrouped(out, viewof(m), rc, cc, pw, w, d, scale, zero, true, 4);
  return true;
}

// ---- the labelled and partitioned printers of the display command ---------------

// The shown positions with their classes (an empty partition: one class),
// ordered by class; false when a non-empty partition misses a shown position.
template <class Part>
bool classorder(const std::vector<std::int32_t>& shown, const Part& part, std::int32_t top, std::vector<classed>& out) {
  out.clear();
  out.reserve(shown.size());
  for (std::int32_t p : shown) {
    if (top > 0 && p > top) return false;
    out.push_back({p, top > 0 ? static_cast<std::int32_t>(part(p)) : 1});
  }
  std::stable_sort(out.begin(), out.end(), [](const classed& a, const classed& b) { return a.cls < b.cls; });
  return true;
}

template <class Out>
void layoutlabelled(Out&& out, const gridview& v, const std::vector<std::int32_t>& rows,
                    const std::vector<std::int32_t>& cols, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                    const std::string& zero) {
  out(std::string());
  if (!v.title.empty()) {
    out(v.title);
    out(std::string());
  }
  cellformat f = resolveformatof(v.cell, rows, cols, w, d, scale, zero, true, {});
  const std::int32_t L = v.rowlabels ? longestof(v, rows) + 2 : 1;
  const std::int32_t H = L + 3;
  std::int64_t C = (static_cast<std::int64_t>(pw) - L - 4) / f.w;
  if (C <= 0) C = std::max<std::int64_t>(static_cast<std::int64_t>(cols.size()), 1);
  C = std::min<std::int64_t>(C, std::max<std::int64_t>(static_cast<std::int64_t>(cols.size()), 1));
  std::string line;
  std::vector<std::int32_t> block;
  for (std::size_t first = 0; first < cols.size(); first += static_cast<std::size_t>(C)) {
    std::size_t last = std::min(cols.size(), first + static_cast<std::size_t>(C));
    block.assign(cols.begin() + static_cast<std::ptrdiff_t>(first), cols.begin() + static_cast<std::ptrdiff_t>(last));
    if (v.nc > 1)
      columnnumbers(
          out, line, H, block, v.nc, f.w, [](std::size_t) { return std::string_view(); }, std::string::npos);
    if (v.collabels) {
      line.clear();
      blanks(line, H);
      for (std::int32_t j : block) right(line, firstchars(v.collabel(j), f.w - 1), f.w);
      out(line);
    }
    cellrule(out, line, H, block.size(), f.w);
    for (std::int32_t i : rows) {
      line.clear();
      right(line, std::to_string(i), 3);
      if (v.rowlabels) right(line, v.rowlabel(i) + " ", L);
      else blanks(line, L);
      for (std::int32_t j : block) appendcell(line, f, v.cell(i, j));
      out(line);
    }
    out(std::string());
  }
}

gridview viewof(const matrix& m) {
  gridview v;
  v.title = m.title;
  v.nc = m.nc;
  v.cell = [&m](std::int32_t i, std::int32_t j) { return m.fget(i, j); };
  v.rowlabels = m.rdvn.hasval() && m.rdvn.n > 0;
  v.collabels = m.cdvn.hasval() && m.cdvn.n > 0;
  v.rowlabel = [&m](std::int32_t i) { return m.rdvn.lget(i); };
  v.collabel = [&m](std::int32_t j) { return m.cdvn.lget(j); };
  return v;
}

template <class Out>
void printlabelled(Out&& out, const tmat& m, std::int32_t pw, const std::string& zero, float scale, std::int32_t d,
                   std::int32_t w) {
  gridview v = viewof(m);
  // Stored labels only: a row without one prints none.
  v.rowlabel = [&m](std::int32_t i) { return i <= storedcount(m.rdvn) ? m.rdvn.getvalue(i) : std::string(); };
  v.collabel = [&m](std::int32_t j) { return j <= storedcount(m.cdvn) ? m.cdvn.getvalue(j) : std::string(); };
  layoutlabelled(out, v, shownpositions(m.rdsl, m.nr), shownpositions(m.cdsl, m.nc), pw, w, d, scale, zero);
}

template <class Out>
void printlabelled(Out&& out, const matrix& m, std::int32_t pw, const std::string& zero, float scale, std::int32_t d,
                   std::int32_t w) {
  layoutlabelled(out, viewof(m), shownpositions(m.rdsl, m.nr), shownpositions(m.cdsl, m.nc), pw, w, d, scale, zero);
}

std::int32_t partcount(const tvec& v) { return v.hasval(0) && v.n > 0 ? std::min(v.n, v.getallocn()) : 0; }
std::int32_t partcount(const vector& v) { return v.hasval() && v.n > 0 ? std::min(v.n, v.allocn) : 0; }

template <class Out>
bool printpartitioned(Out&& out, const tmat& m, const tdsl& rowpart, const std::string& zero, float scale,
                      std::int32_t d, std::int32_t w, std::int32_t pw, const tdsl& colpart) {
  std::vector<classed> rc, cc;
  if (!classorder(
          shownpositions(m.rdsl, m.nr), [&](std::int32_t i) { return rowpart.getvalue(i); }, partcount(rowpart), rc) ||
      !classorder(
          shownpositions(m.cdsl, m.nc), [&](std::int32_t j) { return colpart.getvalue(j); }, partcount(colpart), cc))
    return false;
  gridview v = viewof(m);
  v.rowlabels = true;  // generated names where none is stored
  layoutgrouped(out, v, rc, cc, pw, w, d, scale, zero, false, std::string::npos);
  return true;
}

template <class Out>
bool printpartitioned(Out&& out, const matrix& m, const sivector& rowpart, const std::string& zero, float scale,
                      std::int32_t d, std::int32_t w, std::int32_t pw, const sivector& colpart) {
  std::vector<classed> rc, cc;
  if (!classorder(
          shownpositions(m.rdsl, m.nr), [&](std::int32_t i) { return rowpart[i]; }, partcount(rowpart), rc) ||
      !classorder(
          shownpositions(m.cdsl, m.nc), [&](std::int32_t j) { return colpart[j]; }, partcount(colpart), cc))
    return false;
  layoutgrouped(out, viewof(m), rc, cc, pw, w, d, scale, zero, false, std::string::npos);
  return true;
}

// ---- vectors ---------------------------------------------------------------------------

// The text of a display, "\n" after each line, as lines.
template <class Out>
void splitlines(Out&& out, const std::string& text) {
  std::size_t start = 0;
  for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
    out(std::string_view(text).substr(start, p - start));
  if (start < text.size()) out(std::string_view(text).substr(start));
}

// ---- targets ------------------------------------------------------------------------------

// Lines with their line ends go out in one write: no character's encoding
// depends on the line ends between them.
struct filetarget {
  textfile& f;
  void operator()(std::string_view s) const { f.writeline(s); }
  void lines(std::string_view s) const { f.write(s); }
};
struct logtarget {
  logfile& log;
  void operator()(std::string_view s) const { log.writeline(s); }
  void lines(std::string_view s) const { log.write(s); }
};
struct streamtarget {
  tstreamwriter& s;
  void operator()(std::string_view t) const { s.writeline(t); }
};
struct tlogtarget {
  tlogfile& log;
  void operator()(std::string_view s) const { log.put(std::string(s)); }
};

std::string resolvedtitle(const tmat& m, const std::string& tit) { return tit == "." ? m.title : tit; }

template <class Out>
void levels(Out&& out, tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale, const std::string& zero,
            cellrules rules = {}) {
  out(m.title);
  for (std::int32_t k = 1; k <= m.nm; ++k) {
    m.currentmat = k;
    // The level label is the title as it stands, even a label ".".
    layoutmatrix(out, m, pw, w, d, scale, zero, m.nm == 1 ? std::string() : m.getmatlabel(k), numbering::ordinal,
                 rules);
  }
}

}  // namespace

void writematrix(textfile& f, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                 const std::string& zero, const std::string& tit) {
  layoutmatrix(filetarget{f}, m, pw, w, d, scale, zero, resolvedtitle(m, tit), numbering::ordinal);
}

void writematrix(logfile& log, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                 const std::string& zero, const std::string& tit) {
  layoutmatrix(logtarget{log}, m, pw, w, d, scale, zero, resolvedtitle(m, tit), numbering::ordinal);
}

void writematrix(textfile& f, const tmat& m, const tdisplayoptions& o) {
  layoutmatrix(filetarget{f}, m, o.pw, o.w, o.d, o.scale, o.zero, resolvedtitle(m, o.tit), numbering::ordinal,
               rulesof(o));
}

void writematrix(logfile& log, const tmat& m, const tdisplayoptions& o) {
  layoutmatrix(logtarget{log}, m, o.pw, o.w, o.d, o.scale, o.zero, resolvedtitle(m, o.tit), numbering::ordinal,
               rulesof(o));
}

void writematrixstream(tstreamwriter& s, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero, const std::string& tit) {
  layoutmatrix(streamtarget{s}, m, pw, w, d, scale, zero, resolvedtitle(m, tit), numbering::numeric);
}

void writematrixstream(tlogfile& log, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero, const std::string& tit) {
  layoutmatrix(tlogtarget{log}, m, pw, w, d, scale, zero, resolvedtitle(m, tit), numbering::numeric);
}

void writematrixstream(tstreamwriter& s, const tmat& m, const tdisplayoptions& o) {
  layoutmatrix(streamtarget{s}, m, o.pw, o.w, o.d, o.scale, o.zero, resolvedtitle(m, o.tit), numbering::numeric,
               rulesof(o));
}

void writematrixstream(tlogfile& log, const tmat& m, const tdisplayoptions& o) {
  layoutmatrix(tlogtarget{log}, m, o.pw, o.w, o.d, o.scale, o.zero, resolvedtitle(m, o.tit), numbering::numeric,
               rulesof(o));
}

void writematrixsimple(textfile& f, const tmat& m, const std::string& tit) {
  writematrix(f, m, widepage, 0, -1, 1, "0", tit);
}

void writematrixsimple(logfile& log, const tmat& m, const std::string& tit) {
  writematrix(log, m, widepage, 0, -1, 1, "0", tit);
}

void displaymat(textfile& f, const tmat& m, std::int32_t w, std::int32_t d) {
  writematrix(f, m, -1, w, d, 1, "0", ".");
}

void writematrixlevels(textfile& f, tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero) {
  levels(filetarget{f}, m, pw, w, d, scale, zero);
}

void writematrixlevels(logfile& log, tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero) {
  levels(logtarget{log}, m, pw, w, d, scale, zero);
}

void writematrixlevels(logfile& log, tmat& m, const tdisplayoptions& o) {
  levels(logtarget{log}, m, o.pw, o.w, o.d, o.scale, o.zero, rulesof(o));
}

bool writeblockedmatrix(textfile& f, const tmat& m, const tivec& rowpart, const tivec& colpart, std::int32_t pw,
                        std::int32_t w, std::int32_t d, float scale, const std::string& zero) {
  return layoutblocked(filetarget{f}, m, rowpart, colpart, pw, w, d, scale, zero);
}

bool writeblockedmatrix(logfile& log, const tmat& m, const tivec& rowpart, const tivec& colpart, std::int32_t pw,
                        std::int32_t w, std::int32_t d, float scale, const std::string& zero) {
  return layoutblocked(logtarget{log}, m, rowpart, colpart, pw, w, d, scale, zero);
}

void writelabelledtsmat(textfile& f, const tmat& m, std::int32_t pw, const std::string& zero, float scale,
                        std::int32_t d, std::int32_t w) {
  printlabelled(filetarget{f}, m, pw, zero, scale, d, w);
}
void writelabelledtsmat(logfile& log, const tmat& m, std::int32_t pw, const std::string& zero, float scale,
                        std::int32_t d, std::int32_t w) {
  printlabelled(logtarget{log}, m, pw, zero, scale, d, w);
}
void writelabelledmatrix(textfile& f, const matrix& m, std::int32_t pw, const std::string& zero, float scale,
                         std::int32_t d, std::int32_t w) {
  printlabelled(filetarget{f}, m, pw, zero, scale, d, w);
}
void writelabelledmatrix(logfile& log, const matrix& m, std::int32_t pw, const std::string& zero, float scale,
                         std::int32_t d, std::int32_t w) {
  printlabelled(logtarget{log}, m, pw, zero, scale, d, w);
}
bool writepartitionedtsmat(textfile& f, const tmat& m, const tdsl& rowpart, const std::string& zero, float scale,
                           std::int32_t d, std::int32_t w, std::int32_t pw, const tdsl& colpart) {
  return printpartitioned(filetarget{f}, m, rowpart, zero, scale, d, w, pw, colpart);
}
bool writepartitionedtsmat(logfile& log, const tmat& m, const tdsl& rowpart, const std::string& zero, float scale,
                           std::int32_t d, std::int32_t w, std::int32_t pw, const tdsl& colpart) {
  return printpartitioned(logtarget{log}, m, rowpart, zero, scale, d, w, pw, colpart);
}
bool writepartitionedmatrix(textfile& f, const matrix& m, const sivector& rowpart, const std::string& zero, float scale,
                            std::int32_t d, std::int32_t w, std::int32_t pw, const sivector& colpart) {
  return printpartitioned(filetarget{f}, m, rowpart, zero, scale, d, w, pw, colpart);
}
bool writepartitionedmatrix(logfile& log, const matrix& m, const sivector& rowpart, const std::string& zero,
                            float scale, std::int32_t d, std::int32_t w, std::int32_t pw, const sivector& colpart) {
  return printpartitioned(logtarget{log}, m, rowpart, zero, scale, d, w, pw, colpart);
}

void writevector(textfile& f, const tvec& v, const std::string& title) {
  std::ostringstream text;
  v.display(text, title);
  splitlines(filetarget{f}, text.str());
}

void writevector(logfile& log, const tvec& v, const std::string& title) {
  std::ostringstream text;
  v.display(text, title);
  splitlines(logtarget{log}, text.str());
}

void writevectorstream(tstreamwriter& s, const tvec& v, const std::string& title) {
  std::ostringstream text;
  v.displaywriter(text, title);
  splitlines(streamtarget{s}, text.str());
}

void writevectorstream(tlogfile& log, const tvec& v, const std::string& title) {
  std::ostringstream text;
  v.displaywriter(text, title);
  splitlines(tlogtarget{log}, text.str());
}

void writepartitionmetricslegend(logfile& log) {
  log.writeline("LEGEND:");
  log.writeline("  (1)nClusters = number of clusters in the partition");
  log.writeline("  (2)CL1 = proportion of items that fall in cluster 1");
  log.writeline("  ...");
  log.writeline("  (n)CLn = proportion of items that fall in cluster n");
  log.writeline("");
}

}  // namespace vt
