/*
 * Holds a matrix as one std::vector per row, with accessors that translate between the cell type
 * and the extended, integer and variant views of the base. Missing values change form on the way:
 * a real at or above missingthreshold becomes intmissing in integer storage. The accessors index
 * directly, so allocate or set has to run first and positions must lie in 1..nr and 1..nc.
 * setlabels is a separate helper for label vectors.
 */
#pragma once
// A test-only matrix kind over rows of T, built the way the real kinds are:
// row 0 and cell 0 unused, resizing keeps the values that fit (new cells 0),
// the zero request has no further effect. It lets the generic operations of
// the base run on a concrete storage.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"

namespace vt::test {

template <class T, datatype DT>
class trowmat : public tmat {
 public:
  std::vector<std::vector<T>> cell;

  trowmat() {
    dt = DT;
    vmissing = DT == integerdt ? tvariant(intmissing) : tvariant(1E37L);
  }

  std::unique_ptr<tmat> create() const override { return std::make_unique<trowmat>(); }

  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool) override {
    statuscode = 0;
    try {
      // A size that does not fit is thrown as bad_alloc, so it takes the same path as a real
      // allocation failure.
      if (!sizesfit(xnr, xnc, 1, sizeof(T))) throw std::bad_alloc();
      cell.resize(static_cast<std::size_t>(xnr) + 1);
      cell[0].clear();
      for (std::int32_t i = 1; i <= xnr; ++i) cell[i].resize(static_cast<std::size_t>(xnc) + 1, T(0));
    } catch (const std::exception&) {
      // Some rows may already have the new width and others the old one, so the whole storage is
      // dropped. Swapping with an empty vector releases the memory, which clear need not do.
      std::vector<std::vector<T>>().swap(cell);
      return allocfailed();
    }
    // The storage has a single level, so allocdone gets 1, while nm still records the xnm that was
    // asked for.
    allocdone(xnr, xnc, 1, setsize);
    if (setsize) nm = xnm;
    vptr = &cell;
    return true;
  }
  void deallocate() override {
    std::vector<std::vector<T>>().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
  }
  void* mptr() const override { return cell.empty() ? nullptr : const_cast<void*>(static_cast<const void*>(&cell)); }
  // Points at column 1, so index 0 of the result is the first column. The pointer is good until
  // the row is resized or freed.
  void* rptr(std::int32_t i) const override { return const_cast<T*>(cell[static_cast<std::size_t>(i)].data() + 1); }

  extended fget(std::int32_t i, std::int32_t j) const override { return cell[i][j]; }
  void fput(std::int32_t i, std::int32_t j, extended x) override { cell[i][j] = conv(x); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override {
    extended x = cell[i][j];
    // The test comes before the cast, because casting a value as large as 1E38 to a 32-bit integer
    // is undefined.
    return x >= missingthreshold ? intmissing : static_cast<std::int32_t>(std::nearbyintl(x));
  }
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { cell[i][j] = static_cast<T>(x); }
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override {
    if constexpr (DT == integerdt) return tvariant(static_cast<std::int32_t>(cell[i][j]));
    else return tvariant(static_cast<extended>(cell[i][j]));
  }
  // Text that is no number makes toextended raise before the assignment, so the cell keeps its
  // value.
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override { cell[i][j] = conv(x.toextended()); }
  bool isvalid(std::int32_t i, std::int32_t j) const override {
    if constexpr (DT == integerdt) return cell[i][j] < intmissing;
    else return cell[i][j] < missingthreshold;
  }

  // Sizes the matrix to the rows given and fills it.
  void set(std::initializer_list<std::initializer_list<extended>> rows) {
    std::int32_t r = static_cast<std::int32_t>(rows.size());
    // The first row sets the width, so no later row may hold more values than it does.
    std::int32_t c = r > 0 ? static_cast<std::int32_t>(rows.begin()->size()) : 0;
    allocsize(r, c);
    std::int32_t i = 0;
    for (auto& row : rows) {
      ++i;
      std::int32_t j = 0;
      for (extended x : row) fput(i, ++j, x);
    }
  }

 private:
  static T conv(extended x) {
    if constexpr (DT == integerdt) return x >= missingthreshold ? intmissing : static_cast<T>(std::nearbyintl(x));
    else return static_cast<T>(x);
  }
};

using tdtestmat = trowmat<double, doubledt>;
using tstestmat = trowmat<float, singledt>;
using titestmat = trowmat<std::int32_t, integerdt>;

inline void setlabels(tstrvec& v, std::initializer_list<const char*> texts) {
  v.allocsize(static_cast<std::int32_t>(texts.size()), false);
  std::int32_t k = 0;
  for (const char* t : texts) v.setvalue(++k, t);
}

}  // namespace vt::test
