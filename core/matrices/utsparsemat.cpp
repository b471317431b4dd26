/*
 * Stores a matrix as one list of column and value pairs per row and treats a column without an
 * entry as 0. The sparse namespace turns one file record into such a list and back, so loading and
 * saving work row by row through small reusable buffers. Cell writes go through a lookup that
 * keeps a column from entering a row twice, and a value that sparsestorable rejects is not kept.
 * Copies, products and the transpose build their rows apart and swap them in only after the last
 * step that can fail, so a failure leaves the old matrix in place and an operand may be the target
 * itself.
 */
#include "core/matrices/utsparsemat.h"

#include <cmath>
#include <limits>
#include <ranges>
#include <ostream>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "core/matrices/utsmat.h"

namespace vt {

// ---- the body codec ------------------------------------------------------------

namespace sparse {

namespace {

// Groups the file datatypes by record layout: dense has a value for every column, nodelist a count
// and that many columns, sparserows a count and that many 8-byte entries.
enum class bodykind { dense, nodelist, sparserows, none };

bodykind kindof(datatype d) {
  switch (d) {
    case bytedt:
    case smallintdt:
    case singledt:
    case doubledt:
    case extendeddt:
    case integerdt:
      return bodykind::dense;
    case nodelistdt:
      return bodykind::nodelist;
    case sparsedt:
      return bodykind::sparserows;
    default:
      return bodykind::none;
  }
}

// Since this throws, the checks that call it need no return of their own: the code after them runs
// only when the check passed.
[[noreturn]] void corrupt(ufile& f, const std::string& why) {
  throw einouterror("Corrupt file " + f.filename() + ": " + why + ".");
}

std::int64_t remaining(ufile& f) { return f.filesize() - f.position(); }

// A 32-bit count and that many entries of size bytes, checked against nc
// (when limit) and the rest of the file before they are read.
std::int32_t readcount(ufile& f, std::int32_t nc, std::int64_t size, bool limit, const char* what) {
  unsigned char b[4];
  if (remaining(f) < 4) corrupt(f, std::string(what) + " without its count");
  f.loadblock(b, 4);
  const std::int32_t c = getle<std::int32_t>(b);
  // The limit applies to node lists only. With nc = 5 a node list of 6 is refused here, while a
  // sparse row of 6 entries passes and is held back only by the 48 bytes it needs.
  if (c < 0 || (limit && c > nc))
    corrupt(f, std::string(what) + " count " + std::to_string(c) + " for " + std::to_string(nc) + " nodes");
  // The product is taken in 64 bits: 600,000,000 entries of 8 bytes would overflow 32. It also
  // bounds the buffer readrecord allocates for the entries.
  if (static_cast<std::int64_t>(c) * size > remaining(f))
    corrupt(f, std::string(what) + " shorter than its count " + std::to_string(c));
  return c;
}

}  // namespace

// Raises for a datatype without a record layout or for a file too short for the rows. A dense
// record has a known length, so that test is exact; the other two kinds are counted at 4 bytes,
// the size of their count, and readcount checks the entries later.
void checkbody(ufile& f, std::int64_t rows, std::int32_t nc) {
  const datatype d = f.dt;
  const bodykind k = kindof(d);
  if (k == bodykind::none) {
    // The datatype may come from a damaged header, so it is compared with the table size before it
    // indexes the names.
    const char* name = static_cast<int>(d) < datatypecount ? datatypename[d] : "?";
    throw einouterror(std::string("values stored as ") + name + " cannot be read into a sparse matrix");
  }
  if (rows <= 0) return;
  // The rows must be in the file before any storage grows for them.
  const std::int64_t per = k == bodykind::dense ? static_cast<std::int64_t>(std::max(nc, 0)) * sizeofdt(d) : 4;
  checkbodylength(f, rows, per);
}

// Reads the next record into out, replacing what was there; buf is scratch space the caller keeps
// between rows. Dense records give ascending columns, the other kinds keep the order of the file.
// Damage raises instead of returning a status.
void readrecord(ufile& f, std::int32_t nc, std::vector<float>& buf, std::vector<telement>& out) {
  out.clear();
  const std::int32_t n = std::max(nc, 0);
  switch (kindof(f.dt)) {
    case bodykind::dense: {
      buf.resize(static_cast<std::size_t>(n));
      if (f.dt == doubledt) {
        // ufile has no double reader; 8 bytes little-endian per value.
        std::vector<unsigned char> b(static_cast<std::size_t>(n) * 8);
        f.loadblock(b.data(), static_cast<std::int64_t>(b.size()));
        for (std::int32_t j = 0; j < n; ++j) {
          // A NaN fails the comparison below too and so also becomes 1E38.
          const double x = getle<double>(b.data() + 8 * static_cast<std::size_t>(j));
          // A value beyond single precision is missing, so it stays absent.
          buf[static_cast<std::size_t>(j)] = std::fabs(x) < 3.0E38 ? static_cast<float>(x) : 1E38f;
        }
      } else {
        f.loadtyped(buf.data(), singledt, n);
      }
      for (std::int32_t j = 1; j <= n; ++j) {
        const float x = buf[static_cast<std::size_t>(j - 1)];
        if (sparsestorable(x)) out.push_back({j, x});
      }
      break;
    }
    case bodykind::nodelist:
    case bodykind::sparserows: {
      const bool list = f.dt == nodelistdt;
      const std::int64_t size = list ? 4 : 8;  // a sparse entry: column, then 4 unused bytes
      const char* what = list ? "node list" : "sparse row";
      const std::int32_t c = readcount(f, n, size, list, what);
      std::vector<unsigned char> b(static_cast<std::size_t>(c) * static_cast<std::size_t>(size));
      f.loadblock(b.data(), static_cast<std::int64_t>(b.size()));
      out.reserve(static_cast<std::size_t>(c));
      for (std::int32_t k = 0; k < c; ++k) {
        const std::int32_t col =
            getle<std::int32_t>(b.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(size));
        // Columns are checked here because later code uses them as one-based indexes. The value is
        // 1 for both kinds, as neither record supplies one that is used.
        if (col < 1 || col > n)
          corrupt(f, std::string(what) + " index " + std::to_string(col) + " outside 1.." + std::to_string(n));
        out.push_back({col, 1.0f});
      }
      break;
    }
    case bodykind::none:
      checkbody(f, 0, nc);  // raises
      break;
  }
}

// Prepares the selection lists for a save and reports with statuscode 1 when an entry lies outside
// the matrix. Empty lists are filled in m itself and stay filled, so this changes the matrix's
// selection state. Callers run it before the first write, so a bad list leaves no partial body.
bool selectionready(tmat& m) {
  try {
    if (m.rdsl.n == 0) m.rdsl.allocsize(m.nr);
    if (m.cdsl.n == 0) m.cdsl.allocsize(m.nc);
    if (m.mdsl.n == 0) m.mdsl.allocsize(std::max(m.nm, 1));
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  if (!listwithin(m.rdsl, m.nr) || !listwithin(m.cdsl, m.nc) || !listwithin(m.mdsl, std::max(m.nm, 1))) {
    statuscode = 1;
    return false;
  }
  return true;
}

// Writes one record of nc columns from a row's cells, for either element type, reading them
// through colof and valof. Cells outside 1..nc are skipped, and columns without a cell are written
// as 0 in the dense forms. Both buffers are refilled on each call, so they may be shared between
// rows.
template <class E>
void writerecord(ufile& f, std::int32_t nc, std::span<const E> cells, std::vector<float>& buf,
                 std::vector<std::int32_t>& ibuf) {
  const std::int32_t n = std::max(nc, 0);
  switch (f.dt) {
    case singledt:
      buf.assign(static_cast<std::size_t>(n), 0.0f);
      for (const E& e : cells)
        if (colof(e) >= 1 && colof(e) <= n) buf[static_cast<std::size_t>(colof(e) - 1)] = valof(e);
      f.savetyped(buf.data(), singledt, n);
      break;
    case nodelistdt:
      // The count, then the columns of the cells above 0 in stored order.
      ibuf.assign(1, 0);
      for (const E& e : cells)
        if (colof(e) >= 1 && colof(e) <= n && valof(e) > 0) ibuf.push_back(colof(e));
      savenodelistrecord(f, ibuf);
      break;
    default:
      ibuf.assign(static_cast<std::size_t>(n), 0);
      for (const E& e : cells)
        if (colof(e) >= 1 && colof(e) <= n) ibuf[static_cast<std::size_t>(colof(e) - 1)] = roundtotype(f.dt, valof(e));
      f.savetyped(ibuf.data(), integerdt, n);  // the file keeps the low bits of its type
      break;
  }
}

// The template body is visible only in this source file, so other sources can link to just the
// element types instantiated here; a new one needs its own line.
template void writerecord(ufile&, std::int32_t, std::span<const telement>, std::vector<float>&,
                          std::vector<std::int32_t>&);
template void writerecord(ufile&, std::int32_t, std::span<const tcell>, std::vector<float>&,
                          std::vector<std::int32_t>&);

}  // namespace sparse

// ---- storage -----------------------------------------------------------------------

namespace {

// The labels of v as a separate copy (v may belong to the matrix being replaced).
tstrvec copyof(const tstrvec& v) {
  tstrvec c;
  c.cell = v.cell;
  c.n = v.n;
  return c;
}

}  // namespace

tsparsemat::tsparsemat() {
  dt = singledt;
  vmissing = tvariant(static_cast<extended>(missingthreshold));
}

std::unique_ptr<tmat> tsparsemat::create() const { return std::make_unique<tsparsemat>(); }

// Makes xnr + 1 empty lists so that row i sits at index i; index 0 is unused. It works on the
// caller's vector, so a failure does not touch the matrix.
bool tsparsemat::allocrows(std::vector<sparse::row<telement>>& rows, std::int32_t xnr) {
  rows.clear();
  if (xnr < 0 || !sizesfit(xnr, 0, 0, sizeof(sparse::row<telement>))) {
    statuscode = 1;
    return false;
  }
  try {
    rows.resize(static_cast<std::size_t>(xnr) + 1);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  return true;
}

// The old lists move into rows and are released when the caller's vector ends. Call this after the
// last step that can fail; labels are left to the caller.
void tsparsemat::adoptrows(std::vector<sparse::row<telement>>& rows, std::int32_t xnr, std::int32_t xnc) {
  cell.swap(rows);
  allocnr = nr = xnr;
  allocnc = -1;
  nc = xnc;
}

// Resizes the row array; the level count is ignored, as there is one level. Without zero, going
// from 10 x 8 to 6 x 5 keeps rows 1..6 and drops their entries in columns 6..8; with zero every
// row starts empty. Unlike the copying operations, a failure here also gives up the old cells.
bool tsparsemat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool zero) {
  statuscode = 0;
  std::vector<sparse::row<telement>> rows;
  if (!allocrows(rows, xnr)) {
    std::vector<sparse::row<telement>>().swap(cell);
    return allocfailed();
  }
  if (!zero) {
    // With no storage yet, cell.size() - 1 is -1 and the loop does not run.
    const std::int32_t keep = std::min(xnr, std::min(allocnr, static_cast<std::int32_t>(cell.size()) - 1));
    for (std::int32_t i = 1; i <= keep; ++i) {
      // Swapping hands over the list itself, so no entries are copied and the old row is left
      // empty.
      rows[static_cast<std::size_t>(i)].swap(cell[static_cast<std::size_t>(i)]);
      rows[static_cast<std::size_t>(i)].keepif([xnc](const telement& e) { return e.col <= xnc; });
    }
  }
  cell.swap(rows);
  allocnr = xnr;
  allocnc = -1;
  allocnm = 1;
  if (setsize) {
    nr = xnr;
    nc = xnc;
  }
  vptr = nullptr;  // no dense block: generic code must not take one
  return true;
}

void tsparsemat::deallocate() {
  // Swapping with a temporary releases the memory, which clearing the vector would not do. With
  // allocnr at 0, the accessors then treat every row as empty, although nr and nc keep their
  // values.
  std::vector<sparse::row<telement>>().swap(cell);
  allocnr = allocnc = 0;
  vptr = nullptr;
}

// Makes room for one more entry in row i, first adding rows when i lies past the storage; nr is
// not changed. With allocnr = 100 and egoinc = 50, row 101 grows it to 150 and row 400 to 400.
// Rows may move in memory, so do not hold a reference or span into them across this call.
bool tsparsemat::enoughmemory(std::int32_t i) {
  if (i < 1) return false;
  if (i > allocnr) {
    // At least egoinc rows at a time, and always as far as row i.
    const std::int64_t want = std::max<std::int64_t>(i, static_cast<std::int64_t>(allocnr) + std::max(egoinc, 1));
    const std::int32_t rows =
        static_cast<std::int32_t>(std::min<std::int64_t>(want, std::numeric_limits<std::int32_t>::max() - 1));
    try {
      cell.resize(static_cast<std::size_t>(rows) + 1);
    } catch (const std::exception&) {
      return false;
    }
    allocnr = rows;
    allocnc = -1;
  }
  return cell[static_cast<std::size_t>(i)].reserveone(alterinc);
}

std::int32_t tsparsemat::getcount(std::int32_t i) const {
  return i >= 1 && i <= allocnr ? cell[static_cast<std::size_t>(i)].count() : 0;
}

// Can only shorten a row: on 4 entries, 10 leaves 4, 2 keeps the first two and -1 empties it.
void tsparsemat::setcount(std::int32_t i, std::int32_t x) {
  if (i < 1 || i > allocnr) return;
  auto& r = cell[static_cast<std::size_t>(i)];
  r.truncate(std::clamp(x, 0, r.count()));
}

void tsparsemat::clear(bool deallocatecols) {
  if (deallocatecols) {
    alloc(nr, 1);  // fresh row lists; nr and nc stay
    return;
  }
  for (auto& r : cell) r.clear(false);
}

void tsparsemat::ZeroFill() {
  for (auto& r : cell) r.clear(false);
}

// Rows outside the storage give an empty span, which lets callers loop over 1..nr even when fewer
// rows are allocated. The span points into the row and lasts only until the row changes.
std::span<const telement> tsparsemat::rowcells(std::int32_t i) const {
  if (i < 1 || i > allocnr) return {};
  return cell[static_cast<std::size_t>(i)].cells();
}

// Exchanges only the entry lists; the row labels stay where they are.
void tsparsemat::swaprows(std::int32_t i1, std::int32_t i2) {
  if (i1 < 1 || i2 < 1 || i1 > allocnr || i2 > allocnr || i1 == i2) return;
  cell[static_cast<std::size_t>(i1)].swap(cell[static_cast<std::size_t>(i2)]);
}

// ---- cells -----------------------------------------------------------------------

std::int32_t tsparsemat::findcellpos(std::int32_t i, std::int32_t j) const {
  if (i < 1 || i > allocnr) return 0;
  return cell[static_cast<std::size_t>(i)].find(j);
}

// The result refers to the stored entry, or to the shared nullelement when there is none, so it
// must be used before the row changes.
const telement& tsparsemat::getcell(std::int32_t i, std::int32_t j) const {
  const std::int32_t p = findcellpos(i, j);
  return p > 0 ? cell[static_cast<std::size_t>(i)].at(p) : nullelement;
}

float tsparsemat::getcellval(std::int32_t i, std::int32_t j) const {
  const std::int32_t p = findcellpos(i, j);
  return p > 0 ? cell[static_cast<std::size_t>(i)].at(p).val : 0.0f;
}

// An absent cell gives 0. 2.5 becomes 2 and 3.5 becomes 4; values past the integer range are
// clamped first, because converting them would be undefined.
std::int32_t tsparsemat::iget(std::int32_t i, std::int32_t j) const {
  const double r = std::nearbyint(static_cast<double>(getcellval(i, j)));  // halves to even
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// Appends an entry and returns its position, or 0 when nothing was added. The value and the
// duplicate are checked before enoughmemory, so a refused cell does not grow the storage.
std::int32_t tsparsemat::newcell(std::int32_t i, std::int32_t j, extended v) {
  if (!sparsestorable(v) || j < 1) return 0;
  // A second cell of the same column would break every lookup after it.
  if (findcellpos(i, j) > 0) return 0;
  if (!enoughmemory(i)) return 0;
  return cell[static_cast<std::size_t>(i)].append({j, static_cast<float>(v)});
}

// Sets, adds or removes as needed: a value that cannot be stored deletes an existing entry and
// otherwise does nothing. Arithmetic on cells goes through here so that its result meets the same
// test.
void tsparsemat::setcellval(std::int32_t i, std::int32_t j, extended x) {
  const std::int32_t p = findcellpos(i, j);
  if (!sparsestorable(x)) {
    if (p > 0) removejth(i, p);
  } else if (p > 0) {
    cell[static_cast<std::size_t>(i)].setvalue(p, static_cast<float>(x));
  } else {
    newcell(i, j, x);
  }
}

// Adds v and returns what the cell then holds, which is 0 when the sum was not stored. The
// addition is done in extended precision and rounded to single once, on storing.
float tsparsemat::sumcell(std::int32_t i, std::int32_t j, extended v) {
  const std::int32_t p = findcellpos(i, j);
  if (p == 0) return newcell(i, j, v) > 0 ? getcellval(i, j) : 0.0f;
  setcellval(i, j, static_cast<extended>(cell[static_cast<std::size_t>(i)].at(p).val) + v);
  return getcellval(i, j);
}

// An absent cell stays absent whatever x is.
void tsparsemat::divcell(std::int32_t i, std::int32_t j, extended x) {
  const std::int32_t p = findcellpos(i, j);
  if (p > 0) setcellval(i, j, static_cast<extended>(cell[static_cast<std::size_t>(i)].at(p).val) / x);
}

// Other entries may change position, so look positions up again afterwards.
void tsparsemat::removejth(std::int32_t i, std::int32_t jth) {
  if (i < 1 || i > allocnr) return;
  auto& r = cell[static_cast<std::size_t>(i)];
  if (jth >= 1 && jth <= r.count()) r.removeat(jth);
}

// Fills r as a one-based dense row of nc + 1 slots, slot 0 unused. Entries beyond nc can exist, as
// newcell does not compare the column with nc, so they are filtered out here.
void tsparsemat::getrow(std::int32_t i, arrayofsingle& r) const {
  const std::int32_t n = std::max(nc, 0);
  r.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  for (const telement& e : rowcells(i))
    if (e.col >= 1 && e.col <= n) r[static_cast<std::size_t>(e.col)] = e.val;
}

// The row is emptied first; otherwise newcell would refuse every column that already has an entry.
// An empty r gives n = -1 at most, which leaves the row empty.
void tsparsemat::setrow(std::int32_t i, const arrayofsingle& r) {
  if (i >= 1 && i <= allocnr) cell[static_cast<std::size_t>(i)].clear(false);
  const std::int32_t n = std::min<std::int64_t>(nc, static_cast<std::int64_t>(r.size()) - 1);
  for (std::int32_t j = 1; j <= n; ++j) newcell(i, j, r[static_cast<std::size_t>(j)]);
}

double tsparsemat::rowsum(std::int32_t i) const {
  double s = 0;
  for (const telement& e : rowcells(i)) s += e.val;
  return s;
}

// Storage runs by row, so a column sum needs one lookup in each row.
double tsparsemat::colsum(std::int32_t jj) const {
  double s = 0;
  for (std::int32_t i = 1; i <= nr; ++i) s += getcellval(i, jj);
  return s;
}

// ---- whole-matrix operations ---------------------------------------------------

bool tsparsemat::copyval(const tmat& source) {
  if (&source == this) return true;
  statuscode = 0;
  std::vector<sparse::row<telement>> rows;
  if (!allocrows(rows, source.nr)) return false;
  const std::int32_t n = std::max(source.nc, 0);
  // A sparse source is copied entry by entry; any other kind is read through its virtual accessors
  // at every one of nr x nc positions.
  const auto* s = dynamic_cast<const tsparsemat*>(&source);
  try {
    for (std::int32_t i = 1; i <= source.nr; ++i) {
      auto& r = rows[static_cast<std::size_t>(i)];
      if (s) {
        for (const telement& e : s->rowcells(i))
          if (e.col <= n) {
            // The exception is caught below in this function, so a failed reservation and a failed
            // allocation both end as statuscode 1 with the old cells intact.
            if (!r.reserveone(alterinc)) throw std::bad_alloc();
            r.append(e);
          }
        continue;
      }
      for (std::int32_t j = 1; j <= n; ++j) {
        if (!source.isvalid(i, j)) continue;  // a missing value becomes an absent cell
        const extended x = source.fget(i, j);
        if (!sparsestorable(x)) continue;
        if (!r.reserveone(alterinc)) throw std::bad_alloc();
        r.append({j, static_cast<float>(x)});
      }
    }
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  adoptrows(rows, source.nr, source.nc);
  return true;
}

namespace {
// The storable sums acc[j] for the columns cols (ascending) appended to r,
// growing by step; false (statuscode 1) when there is no memory for one.
template <class Cols>
bool storesums(sparse::row<telement>& r, const std::vector<extended>& acc, const Cols& cols, std::int32_t step) {
  for (std::int32_t j : cols) {
    const extended s = acc[static_cast<std::size_t>(j)];
    if (!sparsestorable(s)) continue;
    if (!r.reserveone(step)) {
      statuscode = 1;
      return false;
    }
    r.append({j, static_cast<float>(s)});
  }
  return true;
}
}  // namespace

// Multiplies by a dense matrix. If row i of a holds (2, 3) and (5, 1), result cell (i, j) is 3 x
// b(2, j) + b(5, j). The sums are kept in extended precision and rounded only when stored.
bool tsparsemat::product(const tsparsemat& a, const tsmat& b) {
  statuscode = 0;
  std::vector<sparse::row<telement>> rows;
  if (!allocrows(rows, a.nr)) return false;
  const std::int32_t p = std::max(b.nc, 0);
  // Rows of b without storage are left out, so rptr is asked only for allocated rows.
  const std::int32_t bnr = std::min(b.nr, b.allocnr);
  const std::int32_t pc = std::min(p, b.allocnc);  // columns b holds storage for
  std::vector<extended> acc;
  try {
    acc.resize(static_cast<std::size_t>(p) + 1);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  // Per result row, each factor cell (k, v) adds v x row k of b: every sum
  // gets the same terms in the same order as cell by cell, in a pass over b's row.
  for (std::int32_t i = 1; i <= a.nr; ++i) {
    std::fill(acc.begin(), acc.end(), 0.0L);
    for (const telement& e : a.rowcells(i)) {
      if (e.col < 1 || e.col > bnr) continue;
      const float* bk = static_cast<const float*>(b.rptr(e.col));
      if (bk == nullptr) continue;
      const extended v = e.val;
      for (std::int32_t j = 1; j <= pc; ++j) {
        const float y = bk[j - 1];
        if (static_cast<double>(y) >= 1E37) continue;  // a missing factor adds nothing
        acc[static_cast<std::size_t>(j)] += v * y;
      }
    }
    // All columns 1..p are offered in ascending order, and storesums passes over sums that are not
    // storable.
    if (!storesums(rows[static_cast<std::size_t>(i)], acc, std::views::iota(1, p + 1), alterinc)) return false;
  }
  tstrvec rl = copyof(a.rdvn), cl = copyof(b.cdvn);
  adoptrows(rows, a.nr, p);
  rdvn.swapwith(rl);
  cdvn.swapwith(cl);
  return true;
}

// If row i of a holds (1, 2) and (3, 4), row 1 of b (5, 1) and row 3 of b (2, 1) and (5, 0.5), the
// columns reached are 5 then 2. acc[5] becomes 2 + 2 = 4 and acc[2] becomes 4, and the sorted row
// is (2, 4), (5, 4).
bool tsparsemat::product(const tsparsemat& a, const tsparsemat& b) {
  statuscode = 0;
  std::vector<sparse::row<telement>> rows;
  if (!allocrows(rows, a.nr)) return false;
  const std::int32_t p = std::max(b.nc, 0);
  std::vector<extended> acc;
  std::vector<char> seen;
  std::vector<std::int32_t> touched;
  try {
    acc.resize(static_cast<std::size_t>(p) + 1);
    seen.resize(static_cast<std::size_t>(p) + 1, 0);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  // Gustavson's row-by-row product: only the columns some term reaches are
  // summed, in the order of a's cells, then stored by ascending column.
  for (std::int32_t i = 1; i <= a.nr; ++i) {
    touched.clear();
    for (const telement& e : a.rowcells(i)) {
      if (e.col < 1 || e.col > b.nr) continue;
      const extended v = e.val;
      for (const telement& f : b.rowcells(e.col)) {
        if (f.col < 1 || f.col > p) continue;
        const auto j = static_cast<std::size_t>(f.col);
        // A sum is set to 0 when its column is first reached, so acc need not be cleared for each
        // row and the work follows the number of terms, not p.
        if (!seen[j]) {
          seen[j] = 1;
          acc[j] = 0;
          touched.push_back(f.col);
        }
        acc[j] += v * f.val;
      }
    }
    std::sort(touched.begin(), touched.end());
    // Only the flags that were set are reset. One left standing would make the next row add to
    // this row's sum.
    for (std::int32_t j : touched) seen[static_cast<std::size_t>(j)] = 0;
    if (!storesums(rows[static_cast<std::size_t>(i)], acc, touched, alterinc)) return false;
  }
  // Both label lists are copied before either is replaced, because square passes this matrix as a
  // and b.
  tstrvec rl = copyof(a.rdvn), cl = copyof(b.cdvn);
  adoptrows(rows, a.nr, p);
  rdvn.swapwith(rl);
  cdvn.swapwith(cl);
  return true;
}

bool tsparsemat::transpose(const tsparsemat& a) {
  statuscode = 0;
  std::vector<sparse::row<telement>> rows;
  const std::int32_t n = std::max(a.nc, 0);
  if (!allocrows(rows, n)) return false;
  // Rows are visited in ascending i, so every new row receives its columns in ascending order
  // without a sort. An entry in row 3, column 7 becomes column 3 of row 7.
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (const telement& e : a.rowcells(i)) {
      if (e.col < 1 || e.col > n) continue;
      auto& r = rows[static_cast<std::size_t>(e.col)];
      if (!r.reserveone(alterinc)) {
        statuscode = 1;
        return false;
      }
      r.append({i, e.val});
    }
  // When a is this matrix, the row and column labels trade places, so the second swap would read a
  // list already replaced if these were not copies.
  tstrvec rl = copyof(a.cdvn), cl = copyof(a.rdvn);
  adoptrows(rows, n, a.nr);
  rdvn.swapwith(rl);
  cdvn.swapwith(cl);
  return true;
}

bool tsparsemat::square() {
  if (nr != nc) {
    statuscode = 1;
    return false;
  }
  return product(*this, *this);  // computed apart, so from the matrix as it was
}

// Gives both cells of a pair the larger value: 3 and 5 become 5 and 5. A cell without a partner is
// copied across as it is, not compared with 0. When the loop later reaches row j the pair already
// agrees, so the second visit changes nothing.
void tsparsemat::symmetrize() {
  if (nr != nc) return;
  const std::int32_t n = std::min(nr, allocnr);
  for (std::int32_t i = 1; i <= n; ++i) {
    // By position: mirroring may grow other rows (never this one).
    for (std::int32_t p = 1; p <= cell[static_cast<std::size_t>(i)].count(); ++p) {
      // The entry is copied, since newcell can enlarge the row array and move what a reference
      // would point to.
      const telement e = cell[static_cast<std::size_t>(i)].at(p);
      const std::int32_t j = e.col;
      if (j < 1 || j > nr || j == i) continue;
      const std::int32_t q = findcellpos(j, i);
      if (q == 0) {
        newcell(j, i, e.val);
        continue;
      }
      const float w = cell[static_cast<std::size_t>(j)].at(q).val;
      const float m = std::max(e.val, w);
      cell[static_cast<std::size_t>(i)].setvalue(p, m);
      cell[static_cast<std::size_t>(j)].setvalue(q, m);
    }
  }
}

// Works on stored entries only, so power 0 turns each of them into 1 while absent cells stay 0.
// The power is tested in double precision before it is narrowed, and a result that cannot be
// stored drops the entry.
void tsparsemat::HadamardPower(double pwr) {
  for (auto& r : cell)
    r.keepif([pwr](telement& e) {
      const double x = std::pow(static_cast<double>(e.val), pwr);
      if (!sparsestorable(x)) return false;
      e.val = static_cast<float>(x);
      return true;
    });
}

// Prints the full nr x nc grid, with absent cells as 0 because getrow expands each row. A width
// below 1 is passed on as 0, and a negative d gives 2 decimals.
void tsparsemat::display(std::ostream& f, std::int32_t w, std::int32_t d) const {
  if (w < 1) w = 0;
  if (d < 0) d = 2;
  f << title << "\n\n";
  arrayofsingle r;
  for (std::int32_t i = 1; i <= nr; ++i) {
    getrow(i, r);
    f << rdvn.getlabel(i, 10) << ' ';
    for (std::int32_t j = 1; j <= nc; ++j) f << realstr(w, d, r[static_cast<std::size_t>(j)]) << ' ';
    f << '\n';
  }
  f << '\n';
}

// ---- dataset body --------------------------------------------------------------

bool tsparsemat::loadmat(ufile& f) {
  const std::int32_t rows = std::max(nr, 0);
  sparse::checkbody(f, rows, nc);
  if (!alloc(rows, std::max(nc, 0))) return false;
  std::vector<float> buf;
  std::vector<telement> rec;
  for (std::int32_t i = 1; i <= rows; ++i) {
    sparse::readrecord(f, nc, buf, rec);
    if (!sparse::addrecord(cell[static_cast<std::size_t>(i)], rec, alterinc)) {
      statuscode = 1;
      return false;
    }
  }
  statuscode = 0;
  return true;
}

// The datatype is settled before the first write. Each of the nr rows gets a record, even one
// without entries, as the reader counts on one record per row.
bool tsparsemat::savemat(ufile& f) {
  if (!bodysavetype(f, dt)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf;
  std::vector<std::int32_t> ibuf;
  for (std::int32_t i = 1; i <= nr; ++i) sparse::writerecord(f, nc, rowcells(i), buf, ibuf);
  return true;
}

// Writes the selected rows and columns in list order, numbering columns by their place in the
// list. With cdsl = 4, 2, a cell in column 2 is written as column 2 and one in column 4 as column
// 1.
bool tsparsemat::savematdsl(ufile& f) {
  if (!bodysavetype(f, dt) || !sparse::selectionready(*this)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf;
  std::vector<std::int32_t> ibuf;
  std::vector<telement> sel;
  for (std::int32_t k = 1; k <= rdsl.n; ++k) {
    const std::int32_t i = rdsl.getvalue(k);
    sel.clear();
    for (std::int32_t c = 1; c <= cdsl.n; ++c) {
      const float v = getcellval(i, cdsl.getvalue(c));
      // getcellval returns 0 for an absent cell, so this test keeps only cells that are present.
      if (v != 0) sel.push_back({c, v});
    }
    // The element type is named because it cannot be deduced from a vector passed where a span is
    // expected.
    sparse::writerecord<telement>(f, cdsl.n, sel, buf, ibuf);
  }
  return true;
}

}  // namespace vt
