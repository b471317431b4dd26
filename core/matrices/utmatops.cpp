// Matrix base: the whole-matrix operations, written once on the virtual cell
// interface so that they serve every kind. Kinds replace the ones that large
// analyses call with loops over their own rows.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utmatkinds.h"

namespace vt {

namespace {

// Stored texts of 1..count at least: positions without a stored text get the
// default label they showed, so growing a label vector never blanks labels.
void growlabels(tstrvec& v, std::int32_t count) {
  // Only positions covered by both the count and the storage are taken as stored texts.
  std::int32_t have = v.hasval(0) ? std::min(v.n, v.getallocn()) : 0;
  if (have < 0) have = 0;
  if (count <= have) return;
  std::vector<std::string> t(static_cast<std::size_t>(count) + 1);
  // Texts are collected before the vector changes, while positions past have still answer lget
  // with their default label. With 2 stored texts and count 4, positions 1 and 2 keep theirs, and
  // 3 and 4 get their defaults written out as stored texts.
  for (std::int32_t k = 1; k <= count; ++k) t[k] = k <= have ? v.getvalue(k) : v.lget(k);
  // The count of the vector never shrinks here, even when it is already above count.
  std::int32_t keep = std::max(v.n, count);
  if (v.getallocn() < keep) v.setallocn(keep);
  for (std::int32_t k = 1; k <= count; ++k) v.setvalue(k, t[k]);
  v.n = keep;
}

// The stored text at j, or the empty text.
std::string storedtext(const tstrvec& v, std::int32_t j) {
  if (j >= 1 && j <= v.n && v.hasval(j)) return v.getvalue(j);
  return std::string();
}

// Position of the stored text s among 1..n, 0 when absent.
std::int32_t findlabel(const tstrvec& v, const std::string& s) {
  if (!v.hasval(0)) return 0;
  std::int32_t top = std::min(v.n, v.getallocn());
  for (std::int32_t k = 1; k <= top; ++k)
    if (v.getvalue(k) == s) return k;
  return 0;
}

// A list is usable as a selection of 1..limit.
bool validlist(const tivec& l, std::int32_t limit) {
  if (l.n > 0 && !l.hasval(l.n - 1)) return false;
  // An empty list passes, and so do duplicates and any order. Callers must decide what no
  // selection means and handle repeated entries themselves.
  for (std::int32_t k = 1; k <= l.n; ++k)
    if (l[k] < 1 || l[k] > limit) return false;
  return true;
}

// The default text of a stored number: single cells in their shortest form
// (0.1 rather than the digits of its binary value), others in general format.
std::string csvvalue(const tvariant& v, datatype dt) {
  if (dt == singledt && v.kind() == varkind::real) {
    float x = static_cast<float>(v.toextended());
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    long double back = 0;
    // The short text is parsed back and formatted again so that the result follows floattostr, not
    // the notation to_chars picks. The single nearest 0.1 gives "0.1", then the extended value
    // nearest 0.1. If either conversion fails, the plain variant text below is used.
    if (r.ec == std::errc() && texttoextended(std::string(buf, r.ptr), back)) return floattostr(back);
  }
  return v.tostring();
}

}  // namespace

bool comparecut(std::int32_t op, extended x, extended cut, bool exactnotequal) {
  switch (op) {
    case cmp_greater:
      return x > cut;
    case cmp_greaterequal:
      return x >= cut;
    case cmp_nearlyequal:
      return nearlyequal(cut, x);
    case cmp_lessequal:
      return x <= cut;
    case cmp_less:
      return x < cut;
    case cmp_notequal:
      return exactnotequal ? x != cut : notnearlyequal(cut, x);
    default:
      return false;
  }
}

// ---- copies ------------------------------------------------------------------

namespace {

// The sizes, datatype (when unset), lists, labels and comments of source into
// t, rows and columns trading places when transposed.
bool copydefinto(tmat& t, const tmat& source, bool transposed) {
  // Failure is assumed until the end, so each early return leaves statuscode at 1. The sizes are
  // already overwritten by then and are not restored.
  statuscode = 1;
  t.nr = transposed ? source.nc : source.nr;
  t.nc = transposed ? source.nr : source.nc;
  t.nm = source.nm;
  // A datatype that t already has is kept, so a kind does not change its cell type by taking
  // another kind's definitions.
  if (t.dt == nodt) t.dt = source.dt;
  const tdsl& rsl = transposed ? source.cdsl : source.rdsl;
  const tdsl& csl = transposed ? source.rdsl : source.cdsl;
  const tstrvec& rvn = transposed ? source.cdvn : source.rdvn;
  const tstrvec& cvn = transposed ? source.rdvn : source.cdvn;
  try {
    // A list or label vector without storage in the source is not copied, and t keeps its own.
    if (rsl.hasval(0) && !t.rdsl.copy(rsl)) return false;
    if (csl.hasval(0) && !t.cdsl.copy(csl)) return false;
    if (source.mdsl.hasval(0) && !t.mdsl.copy(source.mdsl)) return false;
    if (rvn.hasval(0) && !t.rdvn.copy(rvn)) return false;
    if (cvn.hasval(0) && !t.cdvn.copy(cvn)) return false;
    if (source.mdvn.hasval(0) && !t.mdvn.copy(source.mdvn)) return false;
    t.comments = source.comments;
  } catch (const eallocerror&) {
    return false;
  }
  statuscode = 0;
  return true;
}

}  // namespace

bool tmat::copydef(const tmat& source) {
  if (&source == this) return true;
  return copydefinto(*this, source, false);
}

bool tmat::copydeftransposed(const tmat& source) {
  // In place nothing needs copying: sizes, lists and labels trade sides. The cells are not
  // touched; copyvaltransposed handles those.
  if (&source == this) {
    std::swap(nr, nc);
    rdsl.swapwith(cdsl);
    rdvn.swapwith(cdvn);
    return true;
  }
  return copydefinto(*this, source, true);
}

bool tmat::copydefdsl(tmat& source) {
  statuscode = 1;
  try {
    // An empty list stands for everything and is filled in the source itself, which is why source
    // is not const.
    if (source.rdsl.n == 0) source.rdsl.allocsize(source.nr);
    if (source.cdsl.n == 0) source.cdsl.allocsize(source.nc);
    if (source.mdsl.n == 0) source.mdsl.allocsize(source.nm);
    // A list entry outside the source would read past its labels and cells.
    if (!validlist(source.rdsl, source.nr) || !validlist(source.cdsl, source.nc) ||
        !validlist(source.mdsl, std::max(source.nm, 1)))
      return false;
    if (rdvn.copydsl(source.rdvn, source.rdsl) == -1) return false;
    if (cdvn.copydsl(source.cdvn, source.cdsl) == -1) return false;
    if (mdvn.copydsl(source.mdvn, source.mdsl) == -1) return false;
    if (&source != this) comments = source.comments;
  } catch (const eallocerror&) {
    return false;
  }
  // The sizes change only after lists and labels have succeeded, so a failure leaves them as they
  // were. When source is this matrix, the checks above also needed the old sizes.
  nr = source.rdsl.n;
  nc = source.cdsl.n;
  nm = source.mdsl.n;
  if (dt == nodt) dt = source.dt;
  statuscode = 0;
  return true;
}

bool tmat::copyval(const tmat& source) {
  if (&source == this) return true;
  // This sets nr and nc to the source's sizes, and the loops below rely on that.
  if (!allocsize(source.nr, source.nc)) return false;
  std::int64_t size = memsizeof(dt);
  // Rows may be copied as raw bytes only when both matrices have the same plain numeric cell type:
  // 100 columns of 4-byte singles move as one block of 400 bytes. Other types, and differing ones,
  // go cell by cell through fget and fput, which convert.
  bool block = dt == source.dt && size > 0;
  switch (dt) {
    case bytedt:
    case smallintdt:
    case integerdt:
    case singledt:
    case doubledt:
    case extendeddt:
      break;
    default:
      block = false;
  }
  for (std::int32_t i = 1; i <= nr; ++i) {
    // rptr may return null, for example in the base class; the row then falls back to the cell
    // loop.
    void* to = block ? rptr(i) : nullptr;
    const void* from = block ? source.rptr(i) : nullptr;
    if (to && from) {
      std::memcpy(to, from, static_cast<std::size_t>(size) * static_cast<std::size_t>(nc));
    } else {
      for (std::int32_t j = 1; j <= nc; ++j) fput(i, j, source.fget(i, j));
    }
  }
  return statuscode == 0;
}

bool tmat::copyvaltransposed(const tmat& source) {
  // Taken before any allocation, because allocsize changes nr and nc, and source may be this
  // matrix.
  std::int32_t snr = source.nr, snc = source.nc;
  std::vector<tvariant> buf;
  if (&source == this) {  // read everything before the cells move
    buf.reserve(static_cast<std::size_t>(std::max<std::int64_t>(ncells(), 0)));
    for (std::int32_t i = 1; i <= snr; ++i)
      for (std::int32_t j = 1; j <= snc; ++j) buf.push_back(vget(i, j));
  }
  // Storage that is large enough is reused without a call to allocsize, so nr and nc are not set
  // here in that case. A caller that needs them transposed sets them through copydeftransposed.
  if ((allocnr < snc || allocnc < snr) && !allocsize(snc, snr)) return false;
  // k walks buf in the order it was filled, by source rows. An empty buf means the source is
  // another matrix and can be read directly.
  std::size_t k = 0;
  for (std::int32_t i = 1; i <= snr; ++i)
    for (std::int32_t j = 1; j <= snc; ++j) vput(j, i, buf.empty() ? source.vget(i, j) : buf[k++]);
  return true;
}

bool tmat::copyvaldsl(tmat& source) {
  try {
    if (source.rdsl.n == 0) source.rdsl.allocsize(source.nr);
    if (source.cdsl.n == 0) source.cdsl.allocsize(source.nc);
  } catch (const eallocerror&) {
    statuscode = 1;
    return false;
  }
  if (!validlist(source.rdsl, source.nr) || !validlist(source.cdsl, source.nc)) {
    statuscode = 1;
    return false;
  }
  // The result follows the lists in their own order, and a repeated entry repeats its row or
  // column. With rows 3, 1 and column 2 the result is 2 x 1: source cell (3, 2) lands in (1, 1)
  // and (1, 2) in (2, 1).
  std::int32_t rn = source.rdsl.n, cn = source.cdsl.n;
  std::vector<tvariant> buf;
  // Reading from and writing to the same matrix would overwrite cells that a later list entry
  // still needs, so they are all buffered first.
  if (&source == this) {
    buf.reserve(static_cast<std::size_t>(rn) * static_cast<std::size_t>(cn));
    for (std::int32_t i = 1; i <= rn; ++i)
      for (std::int32_t j = 1; j <= cn; ++j) buf.push_back(vget(source.rdsl[i], source.cdsl[j]));
  }
  if ((allocnr < rn || allocnc < cn) && !allocsize(rn, cn)) return false;
  std::size_t k = 0;
  for (std::int32_t i = 1; i <= rn; ++i)
    for (std::int32_t j = 1; j <= cn; ++j)
      vput(i, j, buf.empty() ? source.vget(source.rdsl[i], source.cdsl[j]) : buf[k++]);
  return statuscode == 0;
}

// Definitions go first because copyval picks its method by dt, which copydef fills in when it is
// unset. A failed copydef stops the copy before any cell is written.
bool tmat::copy(const tmat& source) { return copydef(source) && copyval(source); }
bool tmat::copydsl(tmat& source) { return copydefdsl(source) && copyvaldsl(source); }

// ---- transposing -------------------------------------------------------------

bool tmat::transpose() {
  std::int32_t onr = nr, onc = nc;
  // The exchange needs both (i, j) and (j, i) to exist, so it runs on a square of the larger size:
  // a 2 x 3 matrix is handled as 3 x 3 and then sized to 3 x 2.
  std::int32_t n = std::max(nr, nc);
  if (!allocsize(n, n)) return false;
  // Only cells below the diagonal are visited. Going over the whole square would swap each pair
  // twice and restore the old order.
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) swapcells(i, j, j, i);
  if (!allocsize(onc, onr)) return false;
  rdvn.swapwith(cdvn);
  return true;
}

bool tmat::transposesquarematrix() {
  if (nr != nc) {
    showerror("Not square");
    statuscode = 1;
    return false;
  }
  return transpose();
}

// ---- growing -------------------------------------------------------------------

void tmat::appendrows(const tmat& x) {
  // Both row counts and the labels are taken before the matrix grows, because x may be this matrix
  // and its nr would change.
  std::int32_t onr = nr, xnr = x.nr;
  std::int32_t cols = std::min(nc, x.nc);  // x has no cells beyond its own columns
  std::vector<std::string> labels;
  for (std::int32_t i = 1; i <= xnr; ++i) labels.push_back(x.getrowlabel(i));
  if (!reallocsize(onr + xnr, nc)) return;
  try {
    // Old rows that only showed a default label get it stored before the vector grows, so they do
    // not turn blank beside the appended ones.
    growlabels(rdvn, onr);
    rdvn.reallocsize(nr);
    for (std::int32_t i = 1; i <= xnr; ++i) rdvn.setvalue(onr + i, labels[i - 1]);
  } catch (const eallocerror&) {
    // A shortage of memory for labels is recorded in statuscode, but the cells below are still
    // copied.
    statuscode = 1;
  }
  for (std::int32_t i = 1; i <= xnr; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) vput(onr + i, j, x.vget(i, j));
}

std::int32_t tmat::addkeypair(const std::string& label, const tvariant& value, std::int32_t j) {
  std::int32_t onr = nr;
  // 0 is never a valid row number, so it tells the caller that nothing was added. The matrix
  // widens when needed: with nc = 2 and j = 4 it becomes four columns wide.
  if (j < 1 || !reallocsize(nr + 1, std::max(nc, j))) return 0;
  vput(nr, j, value);
  try {
    growlabels(rdvn, onr);
    rdvn.reallocsize(nr);
    rdvn.setvalue(nr, label);
  } catch (const eallocerror&) {
    statuscode = 1;
  }
  return nr;
}

std::int32_t tmat::storecol(std::int32_t j, const tvec* data, const std::string& name, const std::string& format) {
  if (j <= 0) j = nc + 1;
  std::int32_t onr = nr, onc = nc;
  try {
    // The row count is raised first because copyvec2col stops at nr; otherwise the tail of a
    // longer vector would be dropped.
    if (data) nr = std::max(nr, data->n);
    if (allocnc < j || allocnr < nr) {
      // A matrix with several levels passes nm explicitly, so that the new storage covers all of
      // them.
      bool ok = nm >= 2 ? allocsize(nr, std::max(j, nc), nm) : allocsize(nr, std::max(j, nc));
      if (!ok) throw eallocerror();
    }
    if (data) copyvec2col(*data, j);
    if (!format.empty()) colformat.safesetvalue(j, format);
    if (!name.empty()) {
      // Columns to the left that have no stored label get their default written out, since storing
      // a label at j makes the vector reach past them.
      growlabels(cdvn, j - 1);
      cdvn.safesetvalue(j, name);
    }
    nc = std::max(nc, j);
  } catch (...) {
    if (allocnr < nr || allocnc < nc) {  // sizes without storage would be read later
      nr = onr;
      nc = onc;
    }
    showerror("Unable to store results for " + name);
  }
  // The column number is returned after a failure too, so the result does not tell the caller
  // whether the data was stored.
  return j;
}

std::int32_t tmat::storevariable(const std::string& name, const tvec* data, const std::string& format) {
  // findlabel gives 0 for an unknown name, which storecol turns into a new last column. With
  // stored labels "age" and "sex", storing "sex" overwrites column 2 and storing "income" creates
  // column 3. Only stored texts are searched, so a default label never matches.
  return storecol(findlabel(cdvn, name), data, name, format);
}

std::int32_t tmat::appendcol(const std::string& name, const tvec* data, const std::string& format) {
  return storecol(calcn() + 1, data, name, format);
}

std::int32_t tmat::replacecol(std::int32_t j, const tvec& data, const std::string& name, const std::string& format) {
  if (j <= 0) j = nc + 1;
  std::int32_t onr = nr, onc = nc;
  // The width is raised before the copy, so copyvec2col finds j within nc and does not allocate by
  // itself.
  nc = std::max(nc, j);
  nr = std::max(nr, data.n);
  // This form of alloc leaves nr and nc alone. They are therefore set beforehand and must be put
  // back when it fails.
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) {
    nr = onr;  // no storage for the new sizes
    nc = onc;
    return j;
  }
  try {
    copyvec2col(data, j);
    if (!format.empty()) colformat.safesetvalue(j, format);
    if (!name.empty()) {
      growlabels(cdvn, j - 1);
      cdvn.safesetvalue(j, name);
    }
  } catch (const eallocerror&) {
    statuscode = 1;
  }
  return j;
}

std::int32_t tmat::insertcol(std::int32_t k, const std::string& name, const std::string& format, const tvec* data) {
  if (k <= 0) return k;
  try {
    // Labels must reach position k - 1 before something can be inserted at k, even when k lies
    // beyond the last column.
    growlabels(cdvn, std::max(nc, k - 1));
    if (colformat.n < k - 1) {
      colformat.reallocsize(k - 1);
    }
    cdvn.insertbeforestr(k, name.empty() ? cdvn.prefix + std::to_string(k) : name);
    colformat.insertbeforestr(k, format);
  } catch (const eallocerror&) {
    statuscode = 1;
    return k;
  }
  // The label count decides the new width. With nc = 3, inserting at 2 gives 4 columns; inserting
  // at 6 first grows the labels to 5 and then gives 6.
  std::int32_t newnc = cdvn.n;
  // The sizes are not set here, because the shift below still needs the old nc.
  if (!realloc(nr, newnc, false)) return k;
  for (std::int32_t i = 1; i <= nr; ++i) {
    // Runs from the right so that each cell is read before it is overwritten: with nc = 3 and k =
    // 2, column 3 moves to 4, then 2 to 3.
    for (std::int32_t c = nc; c >= k; --c) copycell(i, c + 1, i, c);
    iput(i, k, 0);  // the new column starts empty, not as a copy of its neighbour
  }
  // Must precede copyvec2col, which allocates when the column it is given lies beyond nc.
  nc = newnc;
  if (data) copyvec2col(*data, k);
  return k;
}

// ---- rows, columns and vectors ---------------------------------------------------

void tmat::copycol2vec(tvec& v, std::int32_t j) const {
  v.allocsize(nr);
  for (std::int32_t i = 1; i <= nr; ++i) v.vput(i, vget(i, j));
}

void tmat::copyrow2vec(tvec& v, std::int32_t i) const {
  v.allocsize(nc);
  for (std::int32_t k = 1; k <= nc; ++k) v.vput(k, vget(i, k));
}

// Rows beyond the vector's count keep their cells.
void tmat::copyvec2col(const tvec& v, std::int32_t j) {
  if (j <= 0) j = nc + 1;
  if (j > nc && !allocsize(nr, j, nm)) return;
  std::int32_t top = std::min(nr, v.n);
  for (std::int32_t i = 1; i <= top; ++i) vput(i, j, v.vget(i));
}

void tmat::copyvec2row(const tvec& v, std::int32_t i) {
  // A row beyond nr grows the matrix with its values kept. The width never grows: surplus vector
  // entries are ignored, and columns past the vector's count keep their cells.
  if (i > nr && !reallocsize(i, nc)) return;
  std::int32_t top = std::min(nc, v.n);
  for (std::int32_t k = 1; k <= top; ++k) vput(i, k, v.vget(k));
}

bool tmat::extractcolumn(tvec& v, std::int32_t j) const {
  try {
    if (!v.allocsize(nr)) return false;
  } catch (const eallocerror&) {
    return false;
  }
  // Integer vectors are filled directly through iget, which spares a variant per cell; other
  // vectors take whatever vget delivers.
  if (auto* iv = dynamic_cast<tivec*>(&v)) {
    for (std::int32_t i = 1; i <= nr; ++i) iv->setvalue(i, iget(i, j));
  } else {
    for (std::int32_t i = 1; i <= nr; ++i) v.vput(i, vget(i, j));
  }
  return true;
}

bool tmat::extractrow(tvec& v, std::int32_t i) const {
  try {
    if (!v.allocsize(nc)) return false;
  } catch (const eallocerror&) {
    return false;
  }
  for (std::int32_t k = 1; k <= nc; ++k) v.vput(k, vget(i, k));
  return true;
}

void tmat::swapcols(std::int32_t j1, std::int32_t j2) {
  if (j1 == j2) return;
  for (std::int32_t i = 1; i <= nr; ++i) swapcells(i, j1, i, j2);
  // Labels travel with their columns only when texts are stored, since default labels belong to
  // the position. Both positions must have a stored text before the swap, hence growlabels.
  if (storedlabels(cdvn)) {
    growlabels(cdvn, std::max(j1, j2));
    cdvn.swap(j1, j2);
  }
}

void tmat::reversecols() {
  // Pairs are swapped from the outside in, and the middle column of an odd count stays put: with 5
  // columns, 1 trades with 5 and 2 with 4. Labels follow through swapcols.
  for (std::int32_t j = 1; j <= nc / 2; ++j) swapcols(j, nc + 1 - j);
}

bool tmat::reorderrows(const tivec& o) {
  try {
    // o[j] is the old row that moves to position j: with o = 3, 1, 2 the old row 3 comes first.
    // Rows past the end of a shorter list keep their cells, and labels are not touched here.
    std::int32_t m = std::min(o.n, nr);
    if (!validlist(o, nr)) throw efailure("order");
    std::vector<tvariant> buf(static_cast<std::size_t>(m) + 1);
    for (std::int32_t c = 1; c <= nc; ++c) {
      // A whole column is read before any of it is written, because the new order can need a cell
      // that has already been replaced.
      for (std::int32_t j = 1; j <= m; ++j) buf[j] = vget(o[j], c);
      for (std::int32_t j = 1; j <= m; ++j) vput(j, c, buf[j]);
    }
  } catch (...) {
    statuscode = 1;
    return false;
  }
  return true;
}

bool tmat::reordercols(const tivec& o) {
  try {
    // Works as reorderrows does, one row at a time: o[j] is the old column that moves to position
    // j.
    std::int32_t m = std::min(o.n, nc);
    if (!validlist(o, nc)) throw efailure("order");
    std::vector<tvariant> buf(static_cast<std::size_t>(m) + 1);
    for (std::int32_t r = 1; r <= nr; ++r) {
      for (std::int32_t j = 1; j <= m; ++j) buf[j] = vget(r, o[j]);
      for (std::int32_t j = 1; j <= m; ++j) vput(r, j, buf[j]);
    }
  } catch (...) {
    statuscode = 1;
    return false;
  }
  return true;
}

void tmat::submatrix() {
  if (!validlist(rdsl, nr) || !validlist(cdsl, nc)) {
    statuscode = 1;  // a list entry outside the matrix selects nothing sound
    return;
  }
  rdsl.sortascending();
  cdsl.sortascending();
  // An empty list selects nothing here and leaves a size of 0, whereas copydefdsl takes it to mean
  // everything.
  std::int32_t m = rdsl.n, p = cdsl.n;
  bool strict = true;  // strictly ascending lists let the cells move in place
  for (std::int32_t k = 2; k <= m; ++k) strict = strict && rdsl[k] > rdsl[k - 1];
  for (std::int32_t k = 2; k <= p; ++k) strict = strict && cdsl[k] > cdsl[k - 1];
  if (strict) {
    // In a strictly ascending list entry i is at least i, so each cell moves up or left, or stays,
    // and no cell is overwritten before it has been read.
    for (std::int32_t i = 1; i <= m; ++i)
      for (std::int32_t j = 1; j <= p; ++j) copycell(i, j, rdsl[i], cdsl[j]);
  } else {
    // Repeated entries break that rule. With rows 1, 1, 2, the second target row would receive row
    // 1 before the old row 2 had been read for the third, so everything is buffered.
    std::vector<tvariant> buf;
    buf.reserve(static_cast<std::size_t>(m) * static_cast<std::size_t>(p));
    for (std::int32_t i = 1; i <= m; ++i)
      for (std::int32_t j = 1; j <= p; ++j) buf.push_back(vget(rdsl[i], cdsl[j]));
    std::size_t k = 0;
    for (std::int32_t i = 1; i <= m; ++i)
      for (std::int32_t j = 1; j <= p; ++j) vput(i, j, buf[k++]);
  }
  // Labels are read through lget before the vectors shrink. A default label thus becomes a stored
  // text, and a kept column goes on showing the label it had at its old position.
  std::vector<std::string> rl, cl;
  for (std::int32_t i = 1; i <= m; ++i) rl.push_back(rdvn.lget(rdsl[i]));
  for (std::int32_t j = 1; j <= p; ++j) cl.push_back(cdvn.lget(cdsl[j]));
  rdvn.allocsize(m, false);
  for (std::int32_t i = 1; i <= m; ++i) rdvn.setvalue(i, rl[i - 1]);
  cdvn.allocsize(p, false);
  for (std::int32_t j = 1; j <= p; ++j) cdvn.setvalue(j, cl[j - 1]);
  // Only the sizes shrink; allocnr and allocnc stay as they are. The lists are emptied because
  // their entries refer to the old positions.
  nr = m;
  nc = p;
  rdsl.n = 0;
  cdsl.n = 0;
}

// ---- recoding and transformation -------------------------------------------------

void tmat::recode(std::int32_t op, bool diagok, extended cut, extended newval) {
  // A matrix that is not square has no diagonal to spare, so all its cells are recoded.
  if (nr != nc) diagok = true;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (!diagok && i == j) continue;
      // There is no test for missing cells: each is compared by the number fget returns. The
      // not-equal comparison is exact here, unlike in istie.
      if (comparecut(op, fget(i, j), cut, true)) fput(i, j, newval);
    }
}

bool tmat::istie(std::int32_t i, std::int32_t j, std::int32_t op, extended cut) const {
  // dichotomize decides through this method, so a kind that overrides it changes that operation
  // too.
  return comparecut(op, vget(i, j).toextended(), cut, false);
}

void tmat::dichotomize(std::int32_t op, std::int32_t diags, extended cutoff, extended thenval, extended elseval,
                       bool missingfails) {
  extended dv = 0;
  // A separate diagonal value applies to square matrices only; in others the cells with i = j are
  // treated like the rest.
  bool fixdiag = nr == nc;
  switch (diags) {
    case 0:
      dv = 0;
      break;
    case 1:
      dv = missingvalue;
      break;
    case 2:
      dv = thenval;
      break;
    case 3:
      dv = elseval;
      break;
    default:
      fixdiag = false;  // 4, and codes without a meaning: like any cell
  }
  // The diagonal is settled first, then missing cells under missingfails, then the comparison.
  // With cmp_greater, cutoff 2, thenval 1 and elseval 0, a 3 becomes 1 and a 2 becomes 0; a
  // missing cell becomes 1, or 0 under missingfails.
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (fixdiag && i == j) fput(i, j, dv);
      else if (missingfails && fget(i, j) >= missingthreshold) fput(i, j, elseval);
      else fput(i, j, istie(i, j, op, cutoff) ? thenval : elseval);
    }
}

void tmat::symmetrize(std::int32_t method) {
  if (nr != nc || nr < 2) return;
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      // Both members are read before either is written. For 2 and 5, method 1 stores 5 in both
      // cells, method 2 stores 2 and method 3 stores 3.5.
      double x = static_cast<double>(fget(i, j));
      double y = static_cast<double>(fget(j, i));
      if (x < missingthreshold && y < missingthreshold) {
        double v;
        switch (method) {
          case 1:
            v = x > y ? x : y;
            break;
          case 2:
            v = x < y ? x : y;
            break;
          case 3:
            v = (x + y) / 2;
            break;
          default:
            // An unknown method leaves pairs of two valid cells alone; a single missing member is
            // still filled in below.
            continue;
        }
        fput(i, j, v);
        fput(j, i, v);
      } else if (x < missingthreshold) {
        fput(j, i, x);
      } else {
        // Reached when x is missing. If y is missing as well, the pair simply stays missing.
        fput(i, j, y);
      }
    }
}

void tmat::meancenter(bool diagok) {
  tunivariate u;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if (diagok || i != j) u.addcase(fget(i, j));
  if (u.n == 0) return;
  // A second pass is needed because the mean must be complete before any cell changes. Values 1, 2
  // and 6 have mean 3 and become -2, -1 and 3. An excluded diagonal is neither counted nor
  // changed.
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if ((diagok || i != j) && !isna(i, j)) fput(i, j, fget(i, j) - u.mean);
}

// Population standard deviation: centred sum of squares over n.
void tmat::standardize(bool diagok) {
  tunivariate u;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if (diagok || i != j) u.addcase(fget(i, j));
  if (u.n == 0) return;
  u.calc();
  // Equal values have no spread, so the matrix is left as it is instead of being divided by zero.
  // Written this way, the test also stops on a NaN.
  if (!(u.stddev > 0)) return;
  // Example: 2, 4, 4, 4, 5, 5, 7, 9 have mean 5 and deviation 2, so 9 becomes 2 and 2 becomes
  // -1.5.
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if ((diagok || i != j) && !isna(i, j)) fput(i, j, (fget(i, j) - u.mean) / u.stddev);
}

// this := a x b. Pairs with a missing member are skipped; a cell whose pairs
// are all skipped is missing. Both operands are read into buffers first, so
// a or b may be this matrix, and the inner loop is plain arithmetic.
bool tmat::product(const tmat& a, const tmat& b, bool diagok) {
  if (a.nc != b.nr) {
    // Sizes that do not match leave this matrix without storage, so an old result cannot be taken
    // for the product.
    if (hasval()) dealloc();
    return false;
  }
  const std::int32_t n = a.nr, m = a.nc, p = b.nc;
  const double na = std::numeric_limits<double>::quiet_NaN();
  // Storing b by columns lets the inner loop run along adjacent values in both buffers. With m =
  // 3, entry l = 1 of the second row or column is at index 3. NaN marks a missing cell.
  std::vector<double> av, bt;  // a by rows, b by columns
  try {
    av.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    bt.resize(static_cast<std::size_t>(p) * static_cast<std::size_t>(m));
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t l = 1; l <= m; ++l)
      av[static_cast<std::size_t>(i - 1) * m + (l - 1)] = a.isna(i, l) ? na : static_cast<double>(a.fget(i, l));
  for (std::int32_t l = 1; l <= m; ++l)
    for (std::int32_t j = 1; j <= p; ++j)
      bt[static_cast<std::size_t>(j - 1) * m + (l - 1)] = b.isna(l, j) ? na : static_cast<double>(b.fget(l, j));
  if (!allocsize(n, p)) return false;
  // With diagok false the diagonal is skipped below, and this is what makes it 0.
  zerofill(true);
  if (n != p) diagok = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double* ar = av.data() + static_cast<std::size_t>(i - 1) * m;
    for (std::int32_t j = 1; j <= p; ++j) {
      if (!diagok && i == j) continue;
      const double* bc = bt.data() + static_cast<std::size_t>(j - 1) * m;
      extended sum = 0;
      bool any = false;
      for (std::int32_t l = 0; l < m; ++l) {
        if (std::isnan(ar[l]) || std::isnan(bc[l])) continue;
        sum += static_cast<extended>(ar[l]) * bc[l];
        any = true;
      }
      // Row (1, missing) times column (2, 3) gives 2, since the second pair is skipped. With no
      // usable pair, or no inner dimension at all, the cell is missing rather than 0.
      fput(i, j, any ? sum : missingvalue);
    }
  }
  return true;
}

// ---- statistics ------------------------------------------------------------------

void tmat::getmarginals(tdvec& r, tdvec& c, bool diagok) const {
  if (nr != nc) diagok = true;
  // Sums are kept in extended precision and cut to double only at the end. Slot 0 is unused so
  // that indices match the 1-based rows and columns.
  std::vector<extended> rs(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0);
  std::vector<extended> cs(static_cast<std::size_t>(std::max(nc, 0)) + 1, 0);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (!diagok && i == j) continue;
      extended x = fget(i, j);
      rs[i] += x;
      cs[j] += x;
    }
  r.allocate(nr, true);
  c.allocate(nc, true);
  for (std::int32_t i = 1; i <= nr; ++i) r.setvalue(i, static_cast<double>(rs[i]));
  for (std::int32_t j = 1; j <= nc; ++j) c.setvalue(j, static_cast<double>(cs[j]));
}

tvariant tmat::getrowsum(std::int32_t i, bool diagok) const {
  // Starting from an integer zero keeps the sum of an integer row an integer, as variantsum
  // defines it.
  tvariant s(std::int32_t{0});
  for (std::int32_t j = 1; j <= nc; ++j) {
    if (nr == nc && !diagok && i == j) continue;
    s = variantsum(s, vget(i, j));
  }
  return s;
}

namespace {
// Statistics of the cells in rows i0..i1 and columns j0..j1; the diagonal only
// with diagok (always for a non-square matrix).
tstatsrec blockstats(const tmat& m, std::int32_t i0, std::int32_t i1, std::int32_t j0, std::int32_t j1, bool diagok) {
  // The whole matrix decides whether there is a diagonal, not the block: a single row of a square
  // matrix still leaves out its own diagonal cell.
  if (m.nr != m.nc) diagok = true;
  tunivariate u;
  for (std::int32_t i = i0; i <= i1; ++i)
    for (std::int32_t j = j0; j <= j1; ++j)
      if (diagok || i != j) u.addcase(m.fget(i, j));
  // calc must run after the last case and before the record is filled.
  u.calc();
  tstatsrec r;
  u.asTstatsRec(r);
  return r;
}
}  // namespace

tstatsrec tmat::getstats(bool diagok) const { return blockstats(*this, 1, nr, 1, nc, diagok); }

tstatsrec tmat::getrowstats(std::int32_t i, bool diagok) const { return blockstats(*this, i, i, 1, nc, diagok); }

tstatsrec tmat::getcolstats(std::int32_t j, bool diagok) const { return blockstats(*this, 1, nr, j, j, diagok); }

void tmat::getminmax(extended& min, extended& max, pairofextended& pair, bool diagok, bool lower) const {
  if (nr != nc) {
    diagok = true;
    lower = false;
  }
  // Without a valid cell both keep their starting values, which leaves min above max; getminwidth
  // recognises the case by that.
  min = LDBL_MAX;
  max = LDBL_MIN;  // the smallest positive value, as the scan starts from it
  for (std::int32_t i = 1; i <= nr; ++i) {
    // The lower half stops at i - 1, so it leaves out the diagonal whatever diagok says.
    std::int32_t top = lower ? std::min(i - 1, nc) : nc;
    for (std::int32_t j = 1; j <= top; ++j) {
      if (!lower && !diagok && i == j) continue;
      if (isna(i, j)) continue;
      extended x = fget(i, j);
      if (x > max) max = x;
      if (x < min) min = x;
    }
  }
  pair.x = min;
  pair.y = max;
}

std::int32_t tmat::getminwidth(std::int32_t d, std::int32_t num, bool diagok) const {
  extended mn, mx;
  pairofextended p;
  getminmax(mn, mx, p, diagok, false);
  if (mn > mx) mn = mx = 0;  // no valid cell: nothing wider than a zero to fit
  extended m = std::max(std::fabs(mn), std::fabs(mx));
  std::int32_t ad = d < 0 ? -d : d;
  // At least one digit before the point, also for magnitudes below 0.1.
  std::int32_t digits = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::trunc(logten(m))));
  // A largest magnitude of 250 with 2 decimals gives 2 + 2 + 1 + 1 = 6, the length of "250.00".
  // The last 1 is the decimal point, counted only when there are decimals.
  std::int32_t width = digits + ad + 1 + (ad > 0 ? 1 : 0);
  if (mn < 0) ++width;
  else if (realstr(0, 3, mn).find('-') != std::string::npos) ++width;
  // The column must also fit the number num: displayasmatrix passes nc, and 120 columns need a
  // width of at least 3.
  return std::max(width, static_cast<std::int32_t>(std::trunc(logten(num))) + 1);
}

// ---- text output -----------------------------------------------------------------

void tmat::displayasmatrix(std::ostream& f, std::int32_t w, std::int32_t d) const {
  // The decimals must be settled before the width, because getminwidth counts them.
  if (d < 0) d = isintegervalued(true) ? 0 : decimals;
  if (w < 0) w = columnwidth;
  if (w <= 0) w = getminwidth(d, nc, true);
  f << title << "\n\n";
  bool rowlabels = storedlabels(rdvn);
  std::int32_t L = rowlabels ? rdvn.getmaxlength(nr) : static_cast<std::int32_t>(std::to_string(nr).size());
  // Matches the start of each data row: a 5-wide row number, a blank, the label in L and a blank.
  // With L = 3 the headers are indented by 10.
  std::string prefix(static_cast<std::size_t>(5 + 1 + L + 1), ' ');
  std::vector<std::string> texts;
  if (storedlabels(cdvn) && writecolnumbers) {
    for (std::int32_t j = 1; j <= nc; ++j) texts.push_back(std::to_string(j));
    headerlines(f, prefix, texts, w);
    texts.clear();
  }
  for (std::int32_t j = 1; j <= nc; ++j) texts.push_back(cdvn.lget(j));
  headerlines(f, prefix, texts, w);
  f << prefix;
  for (std::int32_t j = 1; j <= nc; ++j) f << dashes(w) << ' ';
  f << '\n';
  // A missing cell prints as blanks of full width, so the columns after it stay aligned.
  std::string blank(static_cast<std::size_t>(w), ' ');
  for (std::int32_t i = 1; i <= nr; ++i) {
    f << (rowlabels && writerownumbers ? intstr(i, 5) : std::string(5, ' ')) << ' ' << padleft(rdvn.getlabel(i, L), L)
      << ' ';
    for (std::int32_t j = 1; j <= nc; ++j)
      f << (isna(i, j)         ? blank
            : writesignificant ? significantstr(w, d, fget(i, j))
                               : realstr(w, d, fget(i, j)))
        << ' ';
    f << '\n';
  }
  f << "\n\n";
  if (writedimensions) f << nr << " rows, " << nc << " columns, " << nm << " levels.\n";
}

bool tmat::displayasmatrix(const std::string& filename, std::int32_t w, std::int32_t d) const {
  // Binary mode keeps "\n" as it is on platforms where text mode would turn it into two
  // characters.
  std::ofstream out(filename, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  displayasmatrix(out, w, d);
  // Closing flushes the buffer, so a write error that shows up only then is still caught by the
  // test after it.
  out.close();
  return !out.fail();
}

void tmat::writecsv(std::ostream& f) const {
  f << "\"ID\",";
  for (std::int32_t j = 1; j <= nc; ++j) {
    if (j > 1) f << ',';
    // Only stored labels are written; a position that has just a default label gets an empty
    // quoted text, whereas displayasmatrix shows the default.
    f << '"' << storedtext(cdvn, j) << '"';
  }
  f << '\n';
  for (std::int32_t i = 1; i <= nr; ++i) {
    f << '"' << storedtext(rdvn, i) << "\", ";
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (j > 1) f << ',';
      f << '"' << csvvalue(vget(i, j), dt) << '"';
    }
    f << '\n';
  }
}

}  // namespace vt
