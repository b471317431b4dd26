#include "formats/dl/udlarrays.h"

#include <algorithm>
#include <utility>

#include "core/general/ugeneral.h"
#include "platform/system/messages.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udllistwords.h"

namespace vt {

void dllabellist::assign(std::vector<std::string> v) {
  v_ = std::move(v);
  pos_.clear();
  // The first position holding a label is the one a lookup gives.
  for (std::size_t i = 0; i < v_.size(); ++i) pos_.emplace(v_[i], static_cast<std::int32_t>(i + 1));
}

std::int32_t dllabellist::find(std::string_view s) {
  auto it = pos_.find(s);
  if (it != pos_.end()) return it->second;
  v_.emplace_back(s);
  const auto k = static_cast<std::int32_t>(v_.size());
  pos_.emplace(v_.back(), k);
  return k;
}

void dllabellist::cut(std::int32_t n) {
  if (n >= size()) return;
  v_.resize(static_cast<std::size_t>(std::max(n, 0)));
  std::erase_if(pos_, [&](const auto& e) { return e.second > n; });
}

void dlstack::start(std::int32_t r, std::int32_t c, std::int32_t m, int fillkind) {
  nr = r;
  nc = c;
  nm = m;
  fill_ = fillkind == 2 ? 0.0f : static_cast<float>(missingvalue);
  maxrow_ = maxcol_ = maxmat_ = 0;
  cells_.clear();
  pairs_.clear();
}

extended dlstack::get(std::int32_t k, std::int32_t i, std::int32_t j) const {
  auto it = cells_.find(key(k, i, j));
  return it == cells_.end() ? fill_ : it->second;
}

void dlstack::set(std::int32_t k, std::int32_t i, std::int32_t j, extended x) {
  if (!inrange(k, i, j)) return;
  cells_[key(k, i, j)] = static_cast<float>(x);
  pairs_.insert(key(0, i, j));
  maxrow_ = std::max(maxrow_, i);
  maxcol_ = std::max(maxcol_, j);
  // A missing value names no matrix: the empty words after a line's last value.
  if (x < missingthreshold) maxmat_ = std::max(maxmat_, k);
}

void dlstack::add(std::int32_t k, std::int32_t i, std::int32_t j, extended x) {
  auto it = cells_.find(key(k, i, j));
  const extended c = it == cells_.end() ? fill_ : it->second;
  if (x < missingthreshold) set(k, i, j, c < missingthreshold ? c + x : x);
  // Missing over a cell that holds the missing fill changes nothing and
  // takes no room.
  else if (it != cells_.end() || fill_ < missingthreshold) set(k, i, j, missingvalue);
}

bool dlstack::haspair(std::int32_t i, std::int32_t j) const { return pairs_.count(key(0, i, j)) != 0; }

std::vector<std::vector<float>> dlstack::levels() const {
  // One pass over the cells for all levels: a pass per level would cost
  // the levels times the cells.
  std::vector<std::vector<float>> v(static_cast<std::size_t>(std::max(nm, 0)));
  for (auto& level : v) level.assign(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), fill_);
  for (const auto& [key, x] : cells_) {
    const auto k = static_cast<std::int32_t>(key >> 32), i = static_cast<std::int32_t>((key >> 16) & 0xffff),
               j = static_cast<std::int32_t>(key & 0xffff);
    if (k <= nm && i <= nr && j <= nc)
      v[static_cast<std::size_t>(k - 1)]
       [static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nc) + static_cast<std::size_t>(j - 1)] = x;
  }
  return v;
}

void checkdllabelcount(dllabellist& labels, std::int32_t& dim, const std::string& name, bool show) {
  const std::int32_t n = labels.size();
  if (n < dim) {
    if (show) sys::messagebox(sys::msgkind::warning, "Only " + intstr(n) + " " + name + "s found.");
    dim = n;
  } else if (n > dim) {
    if (show) sys::messagebox(sys::msgkind::error, intstr(n) + " " + name + "s found, not " + intstr(dim) + ".");
    labels.cut(dim);
  }
}

namespace {

std::string_view arrayword(const std::vector<std::string_view>& w, std::size_t k) {
  return k < w.size() ? w[k] : std::string_view();
}

// A node (or EDGELIST3's matrix) of a word: its label's position, or its
// number, which must lie in 1..bound; false with the reason in f.problem
// when it does not, since the tie would be dropped without a word.
bool arraynode(dlsource& f, std::string_view w, bool labels, dllabellist& list, std::int32_t bound,
               std::int32_t& node) {
  if (labels) {
    node = list.find(w);
    return true;
  }
  return checkdlitem(f, w, bound, node) == 0;
}

// The line of matrix labels: its first nm words, in order.
void arraymatrixlabels(dllistlines& in, dlstack& s) {
  if (!in.quick()) return;
  std::vector<std::string> v;
  for (std::int32_t k = 0; k < s.nm; ++k) v.emplace_back(arrayword(in.words(), static_cast<std::size_t>(k)));
  s.mats.assign(std::move(v));
}

// Row, column and one value per matrix (the edge arrays).
bool arraylines(dlsource& f, dllistlines& in, dlstack& s, bool erl, bool ecl, dllabellist& rows, dllabellist& cols) {
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!")) break;
    if (w.size() < 2) continue;
    std::int32_t i = 0, j = 0;
    if (!arraynode(f, w[0], erl, rows, s.nr, i) || !arraynode(f, w[1], ecl, cols, s.nc, j)) return false;
    if (i < 1 || i > s.nr || j < 1 || j > s.nc) continue;
    // The words past the line's end are missing values: they matter only
    // to a pair an earlier line gave, so a short line of many matrices
    // costs its words, not the matrices.
    const std::int32_t given =
        static_cast<std::int32_t>(std::min<std::size_t>(w.size() - 2, static_cast<std::size_t>(s.nm)));
    for (std::int32_t k = 1; k <= given; ++k) {
      const std::string_view v = w[static_cast<std::size_t>(k + 1)];
      s.add(k, i, j, f.singlevalue(dllistvalue(v), v, f.lastline()));
    }
    if (given < s.nm && s.haspair(i, j))
      for (std::int32_t k = given + 1; k <= s.nm; ++k) s.add(k, i, j, missingvalue);
  }
  return true;
}

void arraychecks(dlstack& s, bool erl, bool ell, bool ecl) {
  if (erl) checkdllabelcount(s.rows, s.nr, "row", true);
  if (ecl) checkdllabelcount(s.cols, s.nc, "column", true);
  if (ell) checkdllabelcount(s.mats, s.nm, "relation", true);
}

}  // namespace

bool readdledgelist3(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl) {
  dllistlines in(f);
  while (in.quick()) {
    const auto& w = in.words();
    if (in.endsat("!")) break;
    if (w.size() < 3) continue;
    std::int32_t i = 0, j = 0, k = 0;
    if (!arraynode(f, w[0], erl, s.rows, s.nr, i) || !arraynode(f, w[1], ecl, s.cols, s.nc, j) ||
        !arraynode(f, w[2], ell, s.mats, s.nm, k))
      return false;
    if (!s.inrange(k, i, j)) continue;
    s.add(k, i, j, w.size() > 3 ? f.singlevalue(dllistvalue(w[3]), w[3], f.lastline()) : 1);
  }
  arraychecks(s, erl, ell, ecl);
  return true;
}

bool readdledgearray2(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl) {
  dllistlines in(f);
  if (ell) arraymatrixlabels(in, s);
  if (!arraylines(f, in, s, erl, ecl, s.rows, s.cols)) return false;
  arraychecks(s, erl, ell, ecl);
  return true;
}

bool readdledgearray1(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl) {
  // One mode: both ends are nodes, in the larger of the two sizes.
  const std::int32_t n = std::max(s.nr, s.nc);
  s.nr = s.nc = n;
  dllistlines in(f);
  if (ell) arraymatrixlabels(in, s);
  if (!arraylines(f, in, s, erl, ecl, s.rows, s.rows)) return false;
  if (erl) checkdllabelcount(s.rows, s.nr, "node", true);
  s.cols.assign(s.rows.labels());
  s.nc = s.nr;
  if (ell) checkdllabelcount(s.mats, s.nm, "relation", true);
  return true;
}

bool readdlnorvel(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl) {
  dllistlines in(f);
  // Grid column j holds the ties to column map[j]; without a line of
  // column labels the grid's columns are the matrix's in order.
  std::vector<std::int32_t> map(static_cast<std::size_t>(s.nc) + 1);
  for (std::int32_t j = 1; j <= s.nc; ++j) map[static_cast<std::size_t>(j)] = j;
  if (ecl && in.quick())
    for (std::int32_t j = 1; j <= static_cast<std::int32_t>(map.size()) - 1; ++j)
      map[static_cast<std::size_t>(j)] = s.cols.find(arrayword(in.words(), static_cast<std::size_t>(j - 1)));
  for (std::int32_t r = 1; r <= s.nr && in.quick(); ++r) {
    const auto& w = in.words();
    std::int32_t i = 0;
    if (!arraynode(f, w[0], erl, s.rows, s.nr, i)) return false;
    for (std::int32_t j = 1; j <= static_cast<std::int32_t>(map.size()) - 1; ++j) {
      // A cell's word names the matrix of its tie; 0 (or a word that is no
      // number) names none.
      const std::string_view cell = arrayword(w, static_cast<std::size_t>(j));
      const std::int32_t k = ell ? s.mats.find(cell) : dlintorzero(cell);
      const std::int32_t c = map[static_cast<std::size_t>(j)];
      if (s.inrange(k, i, c)) s.set(k, i, c, 1);
    }
  }
  arraychecks(s, erl, ell, ecl);
  return true;
}

bool readdlarrays(dlsource& f, std::int32_t format, dlstack& s, bool erl, bool ell, bool ecl) {
  switch (format) {
    case dledgearray1:
      return readdledgearray1(f, s, erl, ell, ecl);
    case dledgearray2:
      return readdledgearray2(f, s, erl, ell, ecl);
    case dlnorvel:
      return readdlnorvel(f, s, erl, ell, ecl);
    case dledgelist3:
      return readdledgelist3(f, s, erl, ell, ecl);
    default:
      return false;
  }
}

}  // namespace vt
