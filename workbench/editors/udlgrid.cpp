/*
 * Turns a table of cell texts into a labelled matrix in one of eleven formats. builddlgrid drives
 * the work: dlgetlabels first trims the table in place and collects the row, column and level
 * labels, the label counts then fix the matrix size, and a second pass over the table looks up
 * label positions to find the cells to write. Both passes must therefore see the same trimmed
 * texts. Cells start as missing, or as zero for some formats, and the sums treat a missing cell as
 * one with no value yet.
 */
#include "workbench/editors/udlgrid.h"

#include <charconv>
#include <cmath>
#include <new>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"

namespace vt {

namespace {

// Marks a missing cell. dlgridadd tests against the lower bound 1E37, so the mark is recognised
// without an exact float comparison.
constexpr float dlgridmissing = 1E38f;

// Tabs and other control characters count as blank, and so does an empty string. The unsigned char
// keeps bytes from 128 up from comparing as negative.
bool dlgridisblank(const std::string& s) {
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}

// Cell += v, a missing cell taking v.
void dlgridadd(float& cell, double v) {
  // The sum is formed in double and rounded once. Adding a missing v of 1E38 to a cell of 3 gives
  // 1E38 again, so the cell turns missing.
  if (cell >= 1E37f) cell = static_cast<float>(v);
  else cell = static_cast<float>(static_cast<double>(cell) + v);
}

std::string dlgridupper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// A stable merge sort that stays inside the array whatever the order does:
// the mixed number-and-text order of the labels is not transitive.
template <class Less>
void dlgridmergesort(std::vector<std::string>& v, Less less) {
  std::vector<std::string> tmp(v.size());
  // Runs of 1, 2, 4 and so on are merged pairwise; five items take three passes. The right item
  // goes first only when strictly less, which keeps equal items in their old order.
  for (std::size_t width = 1; width < v.size(); width *= 2) {
    for (std::size_t lo = 0; lo < v.size(); lo += 2 * width) {
      // The cuts handle a last run without a partner: with 5 items and width 2, lo = 4 gives mid =
      // hi = 5 and the lone item is just moved across.
      const std::size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
      std::size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi) tmp[k++] = less(v[b], v[a]) ? std::move(v[b++]) : std::move(v[a++]);
      while (a < mid) tmp[k++] = std::move(v[a++]);
      while (b < hi) tmp[k++] = std::move(v[b++]);
    }
    v.swap(tmp);
  }
}

// Two numbers compare by value, so 2 comes before 10; any other pair compares as text. The mix can
// run in a circle: 2 < 10 as numbers, 10 < 1a and 1a < 2 as text. std::sort requires a strict weak
// ordering and must not be given this one.
bool dlgridlabelless(const std::string& a, const std::string& b) {
  double x = 0, y = 0;
  if (dlstrictvalue(a, x) && dlstrictvalue(b, y)) return x < y;
  return a < b;  // by character code
}

void dlgridsort(dllabels& l, bool numbers) {
  std::vector<std::string> v = l.items();
  if (numbers) dlgridmergesort(v, dlgridlabelless);
  else dlgridmergesort(v, [](const std::string& a, const std::string& b) { return a < b; });
  // assign rebuilds the index, so find returns the sorted positions from here on.
  l.assign(std::move(v));
}

std::vector<std::string> dlgridnumbers(std::int32_t n) {
  std::vector<std::string> v;
  // A negative n would become a huge size_t in reserve, so it is cut to 0.
  v.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 1; i <= n; ++i) v.push_back(std::to_string(i));
  return v;
}

}  // namespace

// The position in this list is the format number, so the order must match the dlgridformat values:
// index 3 is dlg_edgelist1.
const std::vector<std::string>& dlgridformatnames() {
  static const std::vector<std::string> names = {
      "Full matrix",        "Nodelist (1-mode)",        "Nodelist (2-mode)",    "Edgelist (1-mode)",
      "Edgelist (2-mode)",  "Edgelist (2-mode, 3-way)", "Edgelist (3-mode)",    "Edgearray (1-mode)",
      "Edgearray (2-mode)", "Piles (1-mode)",           "Valued piles (1-mode)"};
  return names;
}

dltexttable dltexttable::fromrows(const std::vector<std::vector<std::string>>& rows) {
  std::size_t w = 0;
  for (const auto& r : rows) w = std::max(w, r.size());
  dltexttable t(static_cast<std::int32_t>(w), static_cast<std::int32_t>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      t.at(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r)) = rows[r][c];
  return t;
}

bool dltexttable::blank(std::int32_t col, std::int32_t row) const {
  // Lets callers test an optional column such as firstcol + 2 without checking the table's width
  // first.
  if (col < 0 || row < 0 || col >= ncols || row >= nrows) return true;
  return dlgridisblank(at(col, row));
}

std::int32_t dllabels::find(const std::string& s) const {
  // Positions count from 1, which leaves 0 free to mean absent and lets callers test the result as
  // a truth value.
  auto it = index_.find(s);
  return it == index_.end() ? 0 : it->second;
}

void dllabels::add(const std::string& s) {
  items_.push_back(s);
  index_.emplace(s, static_cast<std::int32_t>(items_.size()));  // the first keeps its place
}

void dllabels::addonce(const std::string& s) {
  if (!find(s)) add(s);
}

// items comes by value, so a caller can pass another list's items(), or this list's own, and
// clear() cannot empty it before the move.
void dllabels::assign(std::vector<std::string> items) {
  clear();
  items_ = std::move(items);
  for (std::size_t k = 0; k < items_.size(); ++k) index_.emplace(items_[k], static_cast<std::int32_t>(k + 1));
}

void dllabels::clear() {
  items_.clear();
  index_.clear();
}

// Scans up from the bottom, so blank rows between filled ones do not end the data. The pile
// formats stop at this row; -1 makes their loops run zero times.
std::int32_t dlgetlastrow(const dltexttable& t, std::int32_t firstrow) {
  for (std::int32_t r = t.nrows - 1; r >= firstrow; --r)
    if (!t.blank(0, r)) return r;
  return -1;
}

// x is written only on success.
bool dlstrictvalue(const std::string& text, double& x) {
  std::string s = trimcontrols(text);
  // from_chars does not accept a leading plus sign, so it is taken off first: +5 reads as 5.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  double v = 0;
  auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
  // p != e refuses trailing text such as 5kg, isfinite refuses inf and nan, which from_chars
  // parses, and a number beyond the range of double comes back as an error in ec.
  if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
  x = v;
  return true;
}

double dllenientvalue(const std::string& text) {
  std::string s = trimcontrols(text);
  if (s.empty()) return dlgridmissing;
  const std::string u = dlgridupper(s);
  if (u == "MISSING" || u == "NA" || u == "." || u[0] == '?') return dlgridmissing;
  if (s[0] == '.') s = "0" + s;
  double x = 0;
  return dlstrictvalue(s, x) ? x : 0;
}

void dlgetlabels(dltexttable& t, const dlgridoptions& o, std::int32_t lastrow, dlgridlabels& l) {
  const std::int32_t firstrow = o.colheadings ? 1 : 0;
  const std::int32_t firstcol = o.rowheadings ? 1 : 0;
  for (std::string& s : t.cells) s = trimcontrols(s);
  l.rows.clear();
  l.cols.clear();
  l.levels.clear();
  auto cellat = [&](std::int32_t c, std::int32_t r) -> const std::string& { return t.at(c, r); };
  // The cells of row r from the first cell up to the first blank one.
  auto run = [&](std::int32_t r, std::int32_t from, std::int32_t& to) {
    to = from;
    while (to < t.ncols && !t.blank(to, r)) ++to;
  };
  switch (o.format) {
    case dlg_fullmatrix: {
      const std::int32_t n = std::max(t.nrows - firstrow, 0), m = std::max(t.ncols - firstcol, 0);
      if (o.rowheadings)
        for (std::int32_t r = firstrow; r < t.nrows; ++r) l.rows.add(cellat(0, r));
      else l.rows.assign(dlgridnumbers(n));
      if (o.colheadings)
        for (std::int32_t c = firstcol; c < t.ncols; ++c) l.cols.add(cellat(c, 0));
      else l.cols.assign(dlgridnumbers(m));
      break;
    }
    case dlg_nodelist1:
    case dlg_nodelist2:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        std::int32_t end = 0;
        run(r, firstcol, end);
        for (std::int32_t c = firstcol; c < end; ++c) {
          // In the 1-mode list all names of a row share one label set; in the 2-mode list the
          // first name is a row and the rest are columns. A row ends at its first blank cell: a,
          // b, blank, c contributes a and b.
          if (o.format == dlg_nodelist1 || c == firstcol) l.rows.addonce(cellat(c, r));
          else l.cols.addonce(cellat(c, r));
        }
      }
      // A 1-mode matrix is square: a name has the same position among the rows and the columns.
      if (o.format == dlg_nodelist1) l.cols.assign(l.rows.items());
      break;
    case dlg_edgelist1:
    case dlg_edgearray1:
    case dlg_edgelist3way:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        // The two ends are taken separately, so a row with one blank end still adds its other name
        // as a label, although builddlgrid writes no cell for that row.
        if (!t.blank(firstcol, r)) l.rows.addonce(cellat(firstcol, r));
        if (!t.blank(firstcol + 1, r)) l.rows.addonce(cellat(firstcol + 1, r));
        if (o.format == dlg_edgelist3way && !t.blank(firstcol + 2, r)) l.levels.addonce(cellat(firstcol + 2, r));
      }
      l.cols.assign(l.rows.items());
      break;
    case dlg_edgelist2:
    case dlg_edgearray2:
    case dlg_edgelist3mode:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        if (!t.blank(firstcol, r)) l.rows.addonce(cellat(firstcol, r));
        if (!t.blank(firstcol + 1, r)) l.cols.addonce(cellat(firstcol + 1, r));
        if (o.format == dlg_edgelist3mode && !t.blank(firstcol + 2, r)) l.levels.addonce(cellat(firstcol + 2, r));
      }
      break;
    case dlg_piles:
    case dlg_valuedpiles:
      for (std::int32_t r = firstrow; r <= lastrow && r < t.nrows; ++r) {
        std::int32_t end = 0;
        run(r, firstcol, end);
        // With firstcol 0 the row a, b, c, 2.5 gives end = 4, cut to 3, so 2.5 does not become a
        // label.
        if (o.format == dlg_valuedpiles && end > firstcol) --end;  // the value cell
        for (std::int32_t c = firstcol; c < end; ++c) l.rows.addonce(cellat(c, r));
      }
      l.cols.assign(l.rows.items());
      break;
    default:
      return;
  }
  // Sorting the labels alone is enough, since no cell is written yet and builddlgrid places values
  // by lookup, not by table position.
  if (o.sortalphabetically) {
    dlgridsort(l.rows, true);
    dlgridsort(l.cols, true);
    dlgridsort(l.levels, false);
  }
}

bool builddlgrid(dltexttable& t, const dlgridoptions& o, dlgridresult& res, std::string& why) {
  if (o.format < dlg_fullmatrix || o.format > dlg_valuedpiles) {
    why = "You haven't selected the type of data.";
    return false;
  }
  const std::int32_t firstrow = o.colheadings ? 1 : 0;
  const std::int32_t firstcol = o.rowheadings ? 1 : 0;
  const std::int32_t lastrow = dlgetlastrow(t, firstrow);
  dlgridlabels& l = res.labels;
  dlgetlabels(t, o, lastrow, l);

  const bool threeway = o.format == dlg_edgelist3way || o.format == dlg_edgelist3mode || o.format == dlg_edgearray1 ||
                        o.format == dlg_edgearray2;
  const bool isarray = o.format == dlg_edgearray1 || o.format == dlg_edgearray2;
  std::vector<std::string> levelnames;
  // Edge arrays name their levels after the value columns; l.levels stays empty, and sorting does
  // not reorder these names.
  if (isarray) {
    const std::int32_t k = std::max(t.ncols - 2, 0);
    if (o.colheadings)
      for (std::int32_t c = 2; c < t.ncols; ++c) levelnames.push_back(t.at(c, 0));
    else levelnames = dlgridnumbers(k);
  } else if (threeway) {
    levelnames = l.levels.items();
  }
  const std::int32_t nr = l.rows.count(), nc = l.cols.count();
  // A two-dimensional format has one level although levelnames is empty. A three-way format that
  // found no levels gets 0 and is refused below.
  const std::int32_t nm = threeway ? static_cast<std::int32_t>(levelnames.size()) : 1;
  // Multiplied in 64 bits. 32767 by 32767 by 1 keeps within the limit per dimension but makes
  // 1,073,676,289 cells, above 2^29 = 536,870,912, and is refused.
  const std::int64_t cells = std::int64_t{nr} * nc * nm;
  tsmat3ds& m = res.m;
  res.threeway = threeway;
  bool allocated = false;
  if (nr > 0 && nc > 0 && nm > 0 && nr <= dlgridmaxdim && nc <= dlgridmaxdim && nm <= dlgridmaxdim &&
      cells <= dlgridmaxcells) {
    // Running out of memory ends in the same message as an oversized matrix.
    try {
      allocated = m.allocsize(nr, nc, nm);
    } catch (const std::bad_alloc&) {
      allocated = false;
    }
  }
  if (!allocated) {
    why = "A matrix of " + std::to_string(nr) + " rows, " + std::to_string(nc) + " columns and " + std::to_string(nm) +
          " levels cannot be made.";
    m.dealloc();
    return false;
  }
  m.nm = nm;
  // appendstr adds at the end, so labels left in the result by an earlier build must go first.
  m.rdvn.dealloc();
  m.cdvn.dealloc();
  m.mdvn.dealloc();
  for (const auto& s : l.rows.items()) m.rdvn.appendstr(s);
  for (const auto& s : l.cols.items()) m.cdvn.appendstr(s);
  if (threeway)
    for (const auto& s : levelnames) m.mdvn.appendstr(s);
  else if (o.format == dlg_fullmatrix && !o.matrixlabel.empty()) m.mdvn.appendstr(o.matrixlabel);
  m.title = o.title;

  // These formats can start at zero. The others need the missing mark while they sum and are
  // recoded after the loops. A full matrix cell reading NA is written after this fill, so it stays
  // missing even with recodetozero.
  const bool zerofill =
      o.recodetozero && (o.format == dlg_fullmatrix || o.format == dlg_nodelist1 || o.format == dlg_nodelist2);
  m.fill(true, zerofill ? 0 : 1E38L);
  // Level, row and column count from 1, as the positions from find do; j - 1 is the offset within
  // the row.
  auto cell = [&](std::int32_t k, std::int32_t i, std::int32_t j) -> float& { return m.levelrow(k, i)[j - 1]; };
  // A tie listed twice gives 2, or 1 when duplicates are ignored.
  auto tie = [&](float& c) {
    if (o.ignoreduplicates) c = 1;
    else dlgridadd(c, 1);
  };

  switch (o.format) {
    case dlg_fullmatrix:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        // Without headings the labels are the texts 1, 2, 3 and so on, so the row's number is
        // turned into text and looked up: with firstrow = 1, r = 3 is label 3.
        const std::int32_t i = o.rowheadings ? l.rows.find(t.at(0, r)) : l.rows.find(std::to_string(r - firstrow + 1));
        if (!i) continue;
        for (std::int32_t c = firstcol; c < t.ncols; ++c) {
          const std::int32_t j =
              o.colheadings ? l.cols.find(t.at(c, 0)) : l.cols.find(std::to_string(c - firstcol + 1));
          if (j) cell(1, i, j) = static_cast<float>(dllenientvalue(t.at(c, r)));
        }
      }
      break;
    case dlg_nodelist1:
    case dlg_nodelist2:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        const std::int32_t ego = l.rows.find(t.at(0, r));
        if (!ego) continue;
        for (std::int32_t c = firstcol + 1; c < t.ncols && !t.blank(c, r); ++c)
          if (std::int32_t alter = l.cols.find(t.at(c, r))) tie(cell(1, ego, alter));
      }
      break;
    case dlg_edgelist1:
    case dlg_edgelist2:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        const std::int32_t s = l.rows.find(t.at(firstcol, r)),
                           v = firstcol + 1 < t.ncols ? l.cols.find(t.at(firstcol + 1, r)) : 0;
        if (!s || !v) continue;
        float& c = cell(1, s, v);
        // A row without a weight counts as a tie and follows ignoreduplicates. Weights are summed:
        // 2 and 1.5 for one pair give 3.5. A weight that is not a number makes the cell missing.
        if (firstcol + 2 >= t.ncols || t.blank(firstcol + 2, r)) {
          tie(c);
        } else {
          double w = 0;
          if (dlstrictvalue(t.at(firstcol + 2, r), w)) dlgridadd(c, w);
          else c = dlgridmissing;
        }
      }
      break;
    case dlg_edgelist3way:
    case dlg_edgelist3mode:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        if (firstcol + 2 >= t.ncols) break;
        const std::int32_t s = l.rows.find(t.at(firstcol, r)), v = l.cols.find(t.at(firstcol + 1, r));
        const std::int32_t k = l.levels.find(t.at(firstcol + 2, r));
        // Blank cells were not collected as labels, so find gives 0 for them and the row is
        // skipped.
        if (!s || !v || !k) continue;
        float& c = cell(k, s, v);
        // An absent value counts as 1. A present one is read leniently, so abc adds 0 here, where
        // the two-way edge lists would make the cell missing.
        if (firstcol + 3 >= t.ncols || t.blank(firstcol + 3, r)) dlgridadd(c, 1);
        else dlgridadd(c, dllenientvalue(t.at(firstcol + 3, r)));
      }
      break;
    case dlg_edgearray1:
    case dlg_edgearray2:
      for (std::int32_t r = firstrow; r < t.nrows; ++r) {
        if (firstcol + 1 >= t.ncols) break;
        const std::int32_t s = l.rows.find(t.at(firstcol, r)), v = l.cols.find(t.at(firstcol + 1, r));
        if (!s || !v) continue;
        for (std::int32_t c = firstcol + 2; c < t.ncols; ++c) {
          const std::int32_t k = c - firstcol - 1;
          if (k > nm) break;
          float& x = cell(k, s, v);
          double w = 0;
          // A blank array cell makes this level missing for the pair, unlike an edge list, where a
          // blank weight counts as 1.
          if (!t.blank(c, r) && dlstrictvalue(t.at(c, r), w)) dlgridadd(x, w);
          else x = dlgridmissing;
        }
      }
      break;
    case dlg_piles:
    case dlg_valuedpiles: {
      std::vector<std::int32_t> members;
      for (std::int32_t r = firstrow; r <= lastrow && r < t.nrows; ++r) {
        std::int32_t end = firstcol;
        while (end < t.ncols && !t.blank(end, r)) ++end;
        double value = 1;
        if (o.format == dlg_valuedpiles) {
          // An empty row has no value cell, and stepping end back would take it before firstcol.
          if (end == firstcol) continue;
          --end;
          if (!dlstrictvalue(t.at(end, r), value)) value = dlgridmissing;
        }
        members.clear();
        for (std::int32_t c = firstcol; c < end; ++c)
          if (std::int32_t k = l.rows.find(t.at(c, r))) members.push_back(k);
        // Visits each pair of members once. The piles a, b and a, b, c give a-b a sum of 2, and
        // a-c and b-c 1 each.
        for (std::size_t q = 1; q < members.size(); ++q)
          for (std::size_t p = 0; p < q; ++p) {
            float& x = cell(1, members[q], members[p]);
            dlgridadd(x, value);
            // The sum is copied to the mirrored cell, not added there, so both halves agree.
            cell(1, members[p], members[q]) = x;
          }
      }
      break;
    }
    default:
      break;
  }

  // Piles are left out because their loop already fills both halves.
  if (o.symmetrize && !threeway && o.format != dlg_piles && o.format != dlg_valuedpiles) {
    m.currentmat = 1;
    m.symmetrize(1);  // square results only
  }
  // Zeros may come in only now, after the sums no longer need the missing mark. Cells made missing
  // by an unreadable weight are recoded along with the untouched ones.
  const bool recodeafter = o.format == dlg_edgelist1 || o.format == dlg_edgelist2 || threeway ||
                           o.format == dlg_piles || o.format == dlg_valuedpiles;
  if (recodeafter && o.recodetozero) m.replacena(true, 0);
  return true;
}

bool savedlgrid(dlgridresult& r, const std::string& name) { return r.m.save(name, singledt); }

}  // namespace vt
