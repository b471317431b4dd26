#include "drawing/model/utstrmat.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "core/general/ugeneral.h"

namespace vt::drawing {

namespace {

// Rows 0..xnr, rows 1..xnr of xnc + 1 cells of empty; false, the cells
// released, for a negative size or when memory runs out (the kind's
// allocate then reports it as the family does).
template <class T>
bool utstrmat_rows(tmat& m, std::vector<std::vector<T>>& cell, std::int32_t xnr, std::int32_t xnc, bool setsize,
                   const T& empty) {
  bool ok = xnr >= 0 && xnc >= 0;
  try {
    if (ok) {
      std::vector<std::vector<T>> c(static_cast<std::size_t>(xnr) + 1);
      for (std::int32_t i = 1; i <= xnr; ++i)
        c[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(xnc) + 1, empty);
      cell.swap(c);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
  if (!ok) {
    std::vector<std::vector<T>>().swap(cell);
    return false;
  }
  m.allocnr = xnr;
  m.allocnc = xnc;
  m.allocnm = 1;
  if (setsize) m.setsize(xnr, xnc);
  m.vptr = cell.data();
  return true;
}

template <class T>
bool utstrmat_transpose(tmat& m, std::vector<std::vector<T>>& cell, const T& empty) {
  const std::int32_t onr = m.nr, onc = m.nc;
  // Built aside: running out of memory throws with the matrix unchanged.
  std::vector<std::vector<T>> t(static_cast<std::size_t>(onc) + 1);
  for (std::int32_t j = 1; j <= onc; ++j) {
    auto& row = t[static_cast<std::size_t>(j)];
    row.assign(static_cast<std::size_t>(onr) + 1, empty);
    for (std::int32_t i = 1; i <= onr; ++i)
      row[static_cast<std::size_t>(i)] = cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  cell.swap(t);
  m.allocnr = onc;
  m.allocnc = onr;
  m.nr = onc;
  m.nc = onr;
  m.rdvn.swapwith(m.cdvn);
  std::swap(m.rdsl, m.cdsl);
  m.title = m.title.empty() ? "Transpose" : "Transpose of " + m.title;
  m.vptr = cell.data();
  return true;
}

template <class T>
void utstrmat_release(tmat& m, std::vector<std::vector<T>>& cell) {
  std::vector<std::vector<T>>().swap(cell);
  m.allocnr = m.allocnc = 0;
  m.vptr = nullptr;
}

// Cell (i, 1) of a row of cells; null without the row.
template <class T>
void* utstrmat_row(const std::vector<std::vector<T>>& cell, std::int32_t i) {
  return i >= 1 && static_cast<std::size_t>(i) < cell.size()
             ? const_cast<T*>(cell[static_cast<std::size_t>(i)].data() + 1)
             : nullptr;
}

bool utstrmat_colcheck(const tmat& m, const tvec& v, std::int32_t c) { return c >= 1 && c <= m.nc && v.n == m.nr; }

}  // namespace

// ---- tstrmat ---------------------------------------------------------------------------

tstrmat::tstrmat() { dt = stringdt; }

bool tstrmat::alloc(std::int32_t xnr, std::int32_t xnc, bool size) {
  return utstrmat_rows<std::string>(*this, cell, xnr, xnc, size, std::string()) || allocfailed();
}

bool tstrmat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  return alloc(xnr, xnc, setsize);
}

void tstrmat::deallocate() { utstrmat_release(*this, cell); }
void* tstrmat::mptr() const { return cell.empty() ? nullptr : const_cast<std::vector<std::string>*>(cell.data()); }
void* tstrmat::rptr(std::int32_t i) const { return utstrmat_row(cell, i); }

extended tstrmat::fget(std::int32_t i, std::int32_t j) const {
  const std::string& s = cell[ix(i)][ix(j)];
  return isnumeric(s) ? strtoreal(s) : missingvalue;
}

std::int32_t tstrmat::iget(std::int32_t i, std::int32_t j) const {
  const extended x = fget(i, j);
  if (ismissing(x) || std::fabs(x) >= 2147483647.0L) return intmissing;
  return static_cast<std::int32_t>(std::nearbyint(x));
}

void tstrmat::fput(std::int32_t i, std::int32_t j, extended x) { cell[ix(i)][ix(j)] = floattostr(x); }

void tstrmat::nafill(bool) {
  for (std::int32_t i = 1; i <= nr && static_cast<std::size_t>(i) < cell.size(); ++i)
    for (std::int32_t j = 1; j <= nc; ++j) cell[ix(i)][ix(j)] = "NA";
}

void tstrmat::zerofill(bool) {
  for (std::int32_t i = 1; i <= nr && static_cast<std::size_t>(i) < cell.size(); ++i)
    for (std::int32_t j = 1; j <= nc; ++j) cell[ix(i)][ix(j)].clear();
}

bool tstrmat::transpose() { return utstrmat_transpose<std::string>(*this, cell, std::string()); }

bool tstrmat::copyvecascol(const tvec& v, std::int32_t c) {
  if (!utstrmat_colcheck(*this, v, c)) return false;
  for (std::int32_t i = 1; i <= nr; ++i) cell[ix(i)][ix(c)] = v.sget(i);
  return true;
}

// ---- tbmat ------------------------------------------------------------------------------

tbmat::tbmat() { dt = bytedt; }
tbmat::tbmat(std::int32_t, std::int32_t) : tbmat() {}

bool tbmat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  return utstrmat_rows<std::int32_t>(*this, cell, xnr, xnc, setsize, 0) || allocfailed();
}

void tbmat::deallocate() { utstrmat_release(*this, cell); }
void* tbmat::mptr() const { return cell.empty() ? nullptr : const_cast<std::vector<std::int32_t>*>(cell.data()); }
void* tbmat::rptr(std::int32_t i) const { return utstrmat_row(cell, i); }

namespace {
std::int32_t utstrmat_rounded(extended x) {
  if (!(std::fabs(x) < 2147483647.0L)) return x < 0 ? -2147483647 : 2147483647;
  return static_cast<std::int32_t>(std::nearbyint(x));
}
}  // namespace

void tbmat::vput(std::int32_t i, std::int32_t j, const tvariant& x) {
  cell[ix(i)][ix(j)] = utstrmat_rounded(x.toextended());
}
void tbmat::fput(std::int32_t i, std::int32_t j, extended x) { cell[ix(i)][ix(j)] = utstrmat_rounded(x); }
void tbmat::faddto(std::int32_t i, std::int32_t j, extended x) { cell[ix(i)][ix(j)] += utstrmat_rounded(x); }
void tbmat::vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) { faddto(i, j, x.toextended()); }

void tbmat::zerofill(bool) {
  for (std::size_t i = 1; i < cell.size(); ++i) std::fill(cell[i].begin(), cell[i].end(), 0);
}

bool tbmat::transpose() { return utstrmat_transpose<std::int32_t>(*this, cell, 0); }

bool tbmat::copyvecascol(const tvec& v, std::int32_t c) {
  if (!utstrmat_colcheck(*this, v, c)) return false;
  for (std::int32_t i = 1; i <= nr; ++i) cell[ix(i)][ix(c)] = v.iget(i);
  return true;
}

}  // namespace vt::drawing
