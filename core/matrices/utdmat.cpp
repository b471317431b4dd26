/*
 * Keeps a matrix of doubles in one block and provides its sizing, cell arithmetic, copying,
 * transposing and dataset input and output. A cell's offset is computed from allocnc, so allocate
 * lays the block out anew when the row width changes, and pointers taken earlier from mptr or rptr
 * may then be stale. Whole-matrix copies size this matrix first and fill it afterwards. Loading
 * and saving go one row record at a time, the file's datatype choosing the encoding; loadmat
 * relies on nr and nc being set beforehand.
 */
#include "core/matrices/utdmat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "core/vectors/utsvec.h"

namespace vt {

namespace {

// How loadmat reads a row: doubles arrive as raw 8-byte values, while dense and nodelist both pass
// through loadtyped and differ only in the bytes per row given to the length check. For none the
// load fails.
enum class tdmatbody { none, dense, doubles, nodelist };

tdmatbody tdmatbodyof(datatype d) {
  switch (d) {
    case bytedt:
    case smallintdt:
    case singledt:
    case extendeddt:
    case integerdt:
      return tdmatbody::dense;
    case doubledt:
      return tdmatbody::doubles;
    case nodelistdt:
      return tdmatbody::nodelist;
    default:
      return tdmatbody::none;
  }
}

// One record of the doubles x[0..n) in f's datatype (byte, smallint,
// integer, single, double or node list).
void tdmatsaverecord(ufile& f, const double* x, std::int32_t n, std::vector<std::int32_t>& ibuf,
                     std::vector<unsigned char>& bytes) {
  switch (f.dt) {
    case doubledt:
      // Each double goes through putle, the counterpart of getle in loadmat, so the stored byte
      // order does not depend on the machine.
      bytes.resize(static_cast<std::size_t>(n) * 8);
      for (std::int32_t k = 0; k < n; ++k) putle(bytes.data() + 8 * static_cast<std::size_t>(k), x[k]);
      f.saveblock(bytes.data(), static_cast<std::int64_t>(bytes.size()));
      break;
    case singledt: {
      std::vector<float> s(x, x + n);
      f.savetyped(s.data(), singledt, n);
      break;
    }
    case nodelistdt:
      // Slot 0 is a filler and the column numbers start at slot 1: x = 0, 2, -1, 5 gives ibuf = 0,
      // 2, 4. Only whether a cell is above 0 survives in this type, not its value.
      ibuf.assign(1, 0);
      for (std::int32_t k = 0; k < n; ++k)
        if (x[k] > 0) ibuf.push_back(k + 1);
      savenodelistrecord(f, ibuf);
      break;
    default:
      // The integer types keep the low bits roundtotype gives them.
      ibuf.resize(static_cast<std::size_t>(n));
      for (std::int32_t k = 0; k < n; ++k) ibuf[static_cast<std::size_t>(k)] = roundtotype(f.dt, x[k]);
      f.savetyped(ibuf.data(), integerdt, n);
      break;
  }
}

bool tdmatsavable(datatype d, bool selection) {
  switch (d) {
    case bytedt:
    case smallintdt:
    case integerdt:
    case singledt:
    case nodelistdt:
      return true;
    case doubledt:
      return !selection;
    default:
      return false;
  }
}

}  // namespace

tdmat::tdmat() {
  dt = doubledt;
  vmissing = tvariant(static_cast<extended>(1E37L));
}

std::unique_ptr<tmat> tdmat::create() const { return std::make_unique<tdmat>(); }

// The last argument (zero) is ignored: cells within both the old and the new bounds keep their
// values even when the caller asks for zeroing.
bool tdmat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  statuscode = 0;
  auto fail = [&] {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<double>().swap(cell);
    return allocfailed();
  };
  if (!sizesfit(xnr, xnc, 1, sizeof(double))) return fail();
  const std::size_t count = static_cast<std::size_t>(xnr) * static_cast<std::size_t>(xnc);
  try {
    // With an unchanged row width each row keeps its offset, so growing or cutting the vector at
    // its end is enough. A block without cells has nothing to keep.
    if (xnc == allocnc || allocnr == 0 || allocnc == 0) {
      if (xnc != allocnc) cell.clear();
      cell.resize(count, 0.0);
    } else {
      // A new row width moves every row but the first: going from 3 to 4 columns, cell (2, 1)
      // moves from index 3 to index 4. row(i) still works with the old allocnc here, so the copy
      // must come before allocdone.
      std::vector<double> grown(count, 0.0);
      const std::int32_t keepr = std::min(xnr, allocnr), keepc = std::min(xnc, allocnc);
      for (std::int32_t i = 1; i <= keepr; ++i)
        std::memcpy(grown.data() + static_cast<std::size_t>(i - 1) * xnc, row(i), sizeof(double) * keepc);
      cell.swap(grown);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  } catch (const std::length_error&) {
    return fail();
  }
  allocdone(xnr, xnc, 1, setsize);
  // The vector may have moved, so vptr is taken afresh.
  vptr = cell.empty() ? nullptr : cell.data();
  return true;
}

// nr and nc stay as they were. The fills then find no rows, since they stop at allocnr, and
// loadmat sees too little storage and allocates again.
void tdmat::deallocate() {
  std::vector<double>().swap(cell);
  allocnr = allocnc = 0;
  vptr = nullptr;
}

void* tdmat::mptr() const { return cell.empty() ? nullptr : const_cast<double*>(cell.data()); }

void* tdmat::rptr(std::int32_t i) const {
  if (i < 1 || i > allocnr || allocnc <= 0) return nullptr;
  return const_cast<double*>(row(i));
}

std::int32_t tdmat::iget(std::int32_t i, std::int32_t j) const {
  // The limits are tested on the double because casting a value outside the 32-bit range is
  // undefined. NaN, the only value unequal to itself, gives 0; a missing 1E38 gives the largest
  // integer; 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(at(i, j));
  if (!(r == r)) return 0;
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

void tdmat::faddtona(std::int32_t i, std::int32_t j, extended x) {
  double& c = at(i, j);
  // The sum is formed in extended and rounded once to double. Adding 2 to a cell of 5 gives 7, to
  // a missing cell 2; a NaN cell fails the comparison and is replaced too.
  c = c < 1E37 ? static_cast<double>(c + x) : static_cast<double>(x);
}

void tdmat::vaddtona(std::int32_t i, std::int32_t j, double x) {
  double& c = at(i, j);
  c = c < 1E37 ? c + x : x;
}

void tdmat::nafill(bool) {
  // Filled row by row because allocnc may exceed nc; spare cells past nc keep their contents.
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i) std::fill_n(row(i), c, 1E38);
}

void tdmat::zerofill(bool) {
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i) std::fill_n(row(i), c, 0.0);
}

bool tdmat::copyval(const tmat& source) {
  if (&source == this) return statuscode == 0;
  if (!allocsize(source.nr, source.nc)) return false;
  const auto* s = dynamic_cast<const tdmat*>(&source);
  for (std::int32_t i = 1; i <= nr; ++i) {
    // The raw copy needs both a tdmat and cells declared as double. It goes by rows since the two
    // matrices may have different allocnc; any other source is converted cell by cell.
    if (s && source.dt == doubledt) {
      std::memcpy(row(i), s->row(i), sizeof(double) * static_cast<std::size_t>(nc));
    } else {
      for (std::int32_t j = 1; j <= nc; ++j) at(i, j) = static_cast<double>(source.vget(i, j).toextended());
    }
  }
  return statuscode == 0;
}

bool tdmat::copyvalues(const tmat& t) {
  if (&t == this) return statuscode == 0;
  if (!allocsize(t.nr, t.nc)) return false;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) at(i, j) = static_cast<double>(t.fget(i, j));
  return statuscode == 0;
}

bool tdmat::copyvaltransposed(const tmat& t) {
  if (&t == this) {
    // In place, writing (j, i) would overwrite cells not yet read, so the values are taken from a
    // temporary copy.
    tdmat copyof;
    if (!copyof.copyvalues(*this)) return false;
    return copyvaltransposed(copyof);
  }
  if ((allocnr < t.nc || allocnc < t.nr) && !allocsize(t.nc, t.nr)) return false;
  for (std::int32_t i = 1; i <= t.nr; ++i)
    for (std::int32_t j = 1; j <= t.nc; ++j) at(j, i) = static_cast<double>(t.fget(i, j));
  return true;
}

bool tdmat::transpose() {
  // r and c are saved because allocsize overwrites nr and nc. A 2 x 3 matrix grows to 3 x 3, (1,
  // 3) trades places with (3, 1), and the cut to 3 x 2 drops only the column that came from the
  // added row.
  const std::int32_t r = nr, c = nc, n = std::max(r, c);
  if (!allocsize(n, n)) return false;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) std::swap(at(i, j), at(j, i));
  if (!allocsize(c, r)) return false;
  // Labels change sides only after both resizings succeeded; the strings and their count must move
  // together.
  std::swap(rdvn.cell, cdvn.cell);
  std::swap(rdvn.n, cdvn.n);
  return statuscode == 0;
}

bool tdmat::transposeof(const tdmat& t) {
  if (&t == this) {
    // transpose() leaves the title alone, so it is set here, and only on success.
    const std::string old = title;
    if (!transpose()) return false;
    title = old.empty() ? "Transpose" : "Transpose of " + old;
    return true;
  }
  if (!allocsize(t.nc, t.nr)) return false;
  for (std::int32_t i = 1; i <= t.nc; ++i)
    for (std::int32_t j = 1; j <= t.nr; ++j) at(i, j) = t.at(j, i);
  // The column labels of t now name rows here, and the reverse.
  rdvn.cell = t.cdvn.cell;
  rdvn.n = t.cdvn.n;
  cdvn.cell = t.rdvn.cell;
  cdvn.n = t.rdvn.n;
  title = title.empty() ? "Transpose" : "Transpose of " + title;
  return statuscode == 0;
}

std::int32_t tdmat::copyvecascol(const tvec& v, std::int32_t j) {
  statuscode = 0;
  // Tested before the loop, so a refused call changes no cell. j may lie beyond nc as long as
  // storage reaches it; nc is not raised.
  if (j < 1 || j > allocnc || v.n != nr || nr > allocnr) {
    statuscode = 1;
    return statuscode;
  }
  for (std::int32_t i = 1; i <= nr; ++i) at(i, j) = static_cast<double>(v.fget(i));
  return statuscode;
}

void tdmat::add(const tmat& x) {
  const std::int32_t r = std::min(nr, x.nr), c = std::min(nc, x.nc);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) at(i, j) = static_cast<double>(at(i, j) + x.fget(i, j));
}

void tdmat::getmarginals(tsvec& r, tsvec& c) const {
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      r.setvalue(i, r.getvalue(i) + at(i, j));
      c.setvalue(j, c.getvalue(j) + at(i, j));
    }
}

// ---- dataset body ------------------------------------------------------------

bool tdmat::loadmat(ufile& f) {
  // The datatype and the body length are checked before storage is sized, so an unreadable type
  // fails without touching the cells.
  const tdmatbody kind = tdmatbodyof(f.dt);
  if (kind == tdmatbody::none) {
    const char* name = static_cast<int>(f.dt) < datatypecount ? datatypename[f.dt] : "?";
    throw einouterror(std::string("values stored as ") + name + " cannot be read into a double matrix");
  }
  const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  // A node-list record has no fixed width, so just 4 bytes per row are counted. Other kinds have a
  // fixed width: 5 columns of doubles need 40 bytes per row.
  checkbodylength(f, rows, kind == tdmatbody::nodelist ? 4 : cols * sizeofdt(f.dt));
  if ((allocnr < nr || allocnc < nc) && !allocsize(nr, nc)) return false;
  std::vector<extended> ebuf(static_cast<std::size_t>(cols));
  std::vector<unsigned char> bytes(kind == tdmatbody::doubles ? static_cast<std::size_t>(cols) * 8 : 0);
  for (std::int32_t i = 1; i <= nr; ++i) {
    double* r = row(i);
    if (kind == tdmatbody::doubles) {
      f.loadblock(bytes.data(), static_cast<std::int64_t>(bytes.size()));
      for (std::int64_t j = 0; j < cols; ++j) r[j] = getle<double>(bytes.data() + 8 * j);
    } else {
      f.loadtyped(ebuf.data(), extendeddt, cols);
      for (std::int64_t j = 0; j < cols; ++j) r[j] = static_cast<double>(ebuf[static_cast<std::size_t>(j)]);
    }
  }
  return true;
}

bool tdmat::savemat(ufile& f) {
  // row(i) is handed straight to the writer, so storage must cover nr x nc first.
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  if (f.dt == nodt) f.dt = doubledt;
  if (!tdmatsavable(f.dt, false)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<std::int32_t> ibuf;
  std::vector<unsigned char> bytes;
  for (std::int32_t i = 1; i <= nr; ++i) tdmatsaverecord(f, row(i), std::max(nc, 0), ibuf, bytes);
  return statuscode == 0;
}

bool tdmat::savematdsl(ufile& f) {
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  if (f.dt == nodt) f.dt = doubledt;
  // Both lists are checked before the first record, because row() itself has no range check and a
  // bad number would read outside the block.
  if (!tdmatsavable(f.dt, true) || !listwithin(rdsl, nr) || !listwithin(cdsl, nc)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  const std::int32_t rows = std::max(rdsl.n, 0), cols = std::max(cdsl.n, 0);
  std::vector<double> buf(static_cast<std::size_t>(cols));
  std::vector<std::int32_t> ibuf;
  std::vector<unsigned char> bytes;
  for (std::int32_t k = 1; k <= rows; ++k) {
    const double* r = row(rdsl.getvalue(k));
    // The lists count from 1 and r from 0. Columns leave in list order: cdsl = 3, 1 writes cell 3,
    // then cell 1.
    for (std::int32_t c = 1; c <= cols; ++c) buf[static_cast<std::size_t>(c - 1)] = r[cdsl.getvalue(c) - 1];
    tdmatsaverecord(f, buf.data(), cols, ibuf, bytes);
  }
  return statuscode == 0;
}

}  // namespace vt
