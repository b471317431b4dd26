/*
 * Holds several levels of sparse rows and moves them between memory and dataset bodies. Reads and
 * edits go through the level and row bounds test to a row, which keeps its cells and column index
 * in step, while a value that may not be stored ends as an absent cell. Loading checks the body
 * against the header sizes, allocates, then fills row by row; both writers turn rows back into
 * records in the same level-then-row order. Rows must be allocated before cells are set, since a
 * write outside them is dropped.
 */
#include "core/matrices/utsparsemat3.h"

#include "core/matrices/utmatkinds.h"

#include <cmath>
#include <limits>

#include "core/datasets/ufile.h"

namespace vt {

tsparsemat3::tsparsemat3() {
  dt = singledt;
  // Stored values stay below this threshold, so no cell reads as missing.
  vmissing = tvariant(static_cast<extended>(missingthreshold));
}

std::unique_ptr<tmat> tsparsemat3::create() const { return std::make_unique<tsparsemat3>(); }

bool tsparsemat3::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) {
  statuscode = 0;
  std::vector<std::vector<sparse::row<tcell>>> levels;
  bool ok = xnr >= 0 && xnm >= 0 && sizesfit(xnr, 0, xnm, sizeof(sparse::row<tcell>));
  if (ok) {
    try {
      // Slot 0 of levels and rows is unused, which lets the 1-based indices serve directly.
      levels.resize(static_cast<std::size_t>(xnm) + 1);
      for (auto& l : levels) l.resize(static_cast<std::size_t>(xnr) + 1);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!ok) {
    // A failed request also releases the cells held before, even when they were to be kept.
    std::vector<std::vector<sparse::row<tcell>>>().swap(cell);
    return allocfailed();
  }
  if (!zero) {
    // With nothing allocated, size() - 1 is -1, so the loop does not run.
    const std::int32_t km = std::min(xnm, std::min(allocnm, static_cast<std::int32_t>(cell.size()) - 1));
    for (std::int32_t k = 1; k <= km; ++k) {
      auto& from = cell[static_cast<std::size_t>(k)];
      auto& to = levels[static_cast<std::size_t>(k)];
      const std::int32_t im = std::min(xnr, std::min(allocnr, static_cast<std::int32_t>(from.size()) - 1));
      for (std::int32_t i = 1; i <= im; ++i) {
        // Swapping hands the row over without copying its cells; those beyond the new column count
        // are then dropped.
        to[static_cast<std::size_t>(i)].swap(from[static_cast<std::size_t>(i)]);
        to[static_cast<std::size_t>(i)].keepif([xnc](const tcell& e) { return e.c <= xnc; });
      }
    }
  }
  cell.swap(levels);
  allocnm = xnm;
  allocnr = xnr;
  allocnc = -1;
  if (setsize) {
    nm = xnm;
    nr = xnr;
    nc = xnc;
  }
  vptr = mptr();
  return true;
}

void tsparsemat3::deallocate() {
  std::vector<std::vector<sparse::row<tcell>>>().swap(cell);
  allocnr = allocnc = allocnm = 0;
  vptr = nullptr;
}

void* tsparsemat3::mptr() const { return cell.empty() ? nullptr : const_cast<void*>(static_cast<const void*>(&cell)); }

std::int32_t tsparsemat3::iget(std::int32_t i, std::int32_t j) const {
  const double r = std::nearbyint(static_cast<double>(getvalue(1, i, j)));  // halves to even
  // The bounds are tested before the cast, which is undefined for a double outside the integer
  // range. 2.5 gives 2 and 3.5 gives 4.
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::int32_t tsparsemat3::getcount(std::int32_t k, std::int32_t i) const {
  return inside(k, i) ? rowof(k, i).count() : 0;
}

void tsparsemat3::setcount(std::int32_t k, std::int32_t i, std::int32_t cnt) {
  if (!inside(k, i)) return;
  auto& r = rowof(k, i);
  // The clamp matters because truncate resizes: a larger count would add blank cells that the
  // column index does not know.
  r.truncate(std::clamp(cnt, 0, r.count()));
}

std::int32_t tsparsemat3::findcellpos(std::int32_t k, std::int32_t i, std::int32_t j) const {
  return inside(k, i) ? rowof(k, i).find(j) : 0;
}

float tsparsemat3::getvalue(std::int32_t k, std::int32_t i, std::int32_t j) const {
  const std::int32_t p = findcellpos(k, i, j);
  return p > 0 ? rowof(k, i).at(p).v : 0.0f;
}

std::int32_t tsparsemat3::newcell(std::int32_t k, std::int32_t i, std::int32_t j, extended v) {
  if (!sparsestorable(v) || j < 1 || !inside(k, i)) return 0;
  auto& r = rowof(k, i);
  // A column already present is refused and keeps its value. A full row of 10 cells gets room for
  // 15, an empty one for 1.
  if (r.find(j) > 0 || !r.reserveone(1)) return 0;
  return r.append({j, static_cast<float>(v)});
}

void tsparsemat3::setvalue(std::int32_t k, std::int32_t i, std::int32_t j, extended x) {
  const std::int32_t p = findcellpos(k, i, j);
  // Position 0 also covers a level or row outside the storage, which newcell refuses; any other
  // position proves that rowof is in range.
  if (p == 0) {
    newcell(k, i, j, x);
  } else if (sparsestorable(x)) {
    rowof(k, i).setvalue(p, static_cast<float>(x));
  } else {
    rowof(k, i).removeat(p);  // a zero or missing value is an absent cell
  }
}

void tsparsemat3::removejth(std::int32_t k, std::int32_t i, std::int32_t jth) {
  if (!inside(k, i)) return;
  auto& r = rowof(k, i);
  // removecell passes 0 for an absent cell, and this test turns that into no change.
  if (jth >= 1 && jth <= r.count()) r.removeat(jth);
}

void tsparsemat3::ZeroFill(bool) {
  for (auto& level : cell)
    for (auto& r : level) r.clear(false);
}

std::span<const tcell> tsparsemat3::rowcells(std::int32_t k, std::int32_t i) const {
  if (!inside(k, i)) return {};
  return rowof(k, i).cells();
}

bool tsparsemat3::loadmat(ufile& f) {
  const std::int32_t rows = std::max(nr, 0), levels = std::max(nm, 1);
  // Checked before allocating, so sizes the body cannot fill raise an error first; the product is
  // taken in 64 bits to avoid overflow.
  sparse::checkbody(f, static_cast<std::int64_t>(rows) * levels, nc);
  if (!alloc(rows, std::max(nc, 0), levels)) return false;
  std::vector<float> buf;
  std::vector<telement> rec;
  for (std::int32_t k = 1; k <= levels; ++k)
    for (std::int32_t i = 1; i <= rows; ++i) {
      sparse::readrecord(f, nc, buf, rec);
      if (!sparse::addrecord(rowof(k, i), rec, 1)) {
        statuscode = 1;
        return false;
      }
    }
  statuscode = 0;
  return true;
}

bool tsparsemat3::savemat(ufile& f) {
  if (!bodysavetype(f, dt)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf;
  std::vector<std::int32_t> ibuf;
  for (std::int32_t k = 1; k <= std::max(nm, 1); ++k)
    for (std::int32_t i = 1; i <= nr; ++i) sparse::writerecord(f, nc, rowcells(k, i), buf, ibuf);
  return true;
}

bool tsparsemat3::savematdsl(ufile& f) {
  if (!bodysavetype(f, dt) || !sparse::selectionready(*this)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf;
  std::vector<std::int32_t> ibuf;
  std::vector<telement> sel;
  for (std::int32_t l = 1; l <= mdsl.n; ++l)
    for (std::int32_t r = 1; r <= rdsl.n; ++r) {
      const std::int32_t k = mdsl.getvalue(l), i = rdsl.getvalue(r);
      sel.clear();
      for (std::int32_t c = 1; c <= cdsl.n; ++c) {
        const float v = getvalue(k, i, cdsl.getvalue(c));
        if (v != 0) sel.push_back({c, v});
      }
      sparse::writerecord<telement>(f, cdsl.n, sel, buf, ibuf);
    }
  return true;
}

}  // namespace vt
