#pragma once
// What the three real-valued vectors (tsvec, tdvec, tevec) share: storage of
// one real type T, the cell operations through extended precision, growth by
// append, and copies through a selection list. Each kind adds its text
// conversions, its copy rule and its own extras.
//
// The observable allocn grows by one cell per append as the vector contract
// says; std::vector's capacity grows geometrically behind it, so a long run
// of appends does not copy the cells each time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utvec.h"

namespace vt {

// A real read into an integer: nearest, halves to even. Missing values and
// values beyond the 32-bit range give the nearest bound, MaxInt (the integer
// kind's missing value) above, rather than wrapping.
inline std::int32_t realtoint32(extended x) {
  if (std::isnan(x) || x >= missingthreshold) return intmissing;
  extended r = std::nearbyintl(x);
  if (r >= 2147483647.0L) return intmissing;
  if (r <= -2147483648.0L) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

template <class T, datatype DT>
class trealcells : public tvec {
 public:
  std::vector<T> cell;  // allocn + 1 cells; cell 0 is not an element

  trealcells() {
    dt = DT;
    missingvalue = tvariant(vt::missingvalue);
  }

  // Storage.
  // num <= 0 frees the array; otherwise num + 1 cells, values kept.
  bool allocate(std::int32_t num, bool zero) override {
    if (num <= 0) {
      std::vector<T>().swap(cell);
      return true;
    }
    resizecells(static_cast<std::size_t>(num) + 1);
    if (zero) std::fill(cell.begin() + 1, cell.end(), T(0));
    return true;
  }
  bool reallocate(std::int32_t num, bool zero) override {
    std::int32_t old = getallocn();
    allocate(num, false);
    if (zero)
      for (std::int32_t i = std::max(old + 1, 1); i <= num; ++i) cell[i] = T(0);
    return true;
  }
  std::int32_t getallocn() const override { return cell.empty() ? -1 : static_cast<std::int32_t>(cell.size()) - 1; }
  // A count of 0 or less leaves the array as it is.
  void setallocn(std::int32_t x) override {
    if (x > 0) resizecells(static_cast<std::size_t>(x) + 1);
  }
  void dealloc() override {
    std::vector<T>().swap(cell);
    n = 0;
  }
  bool hasval(std::int32_t num) const override { return !cell.empty() && getallocn() >= num; }
  void* vptr() override { return cell.empty() ? nullptr : cell.data() + 1; }
  datatype celltype() const override { return DT; }

  // Cells.
  extended fget(std::int32_t j) const override { return at(j); }
  tvariant vget(std::int32_t j) const override { return tvariant(static_cast<extended>(at(j))); }
  std::int32_t iget(std::int32_t j) const override { return realtoint32(at(j)); }
  void fput(std::int32_t j, extended x, extended) override { at(j) = static_cast<T>(x); }
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { at(j) = static_cast<T>(x); }
  // Raises evarianterror for a variant that is no number.
  void vput(std::int32_t j, const tvariant& x) override { at(j) = static_cast<T>(x.toextended()); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i) == at(j); }
  void swap(std::int32_t i, std::int32_t j) override { std::swap(at(i), at(j)); }
  void zerofill(std::int32_t num) override {
    num = fillcount(num);
    for (std::int32_t i = 1; i <= num; ++i) at(i) = T(0);
  }

  // First position whose value equals x as an extended real; 0 when none.
  // Raises evarianterror for a variant that is no number.
  std::int32_t lookup(const tvariant& x) const override {
    extended v = x.toextended();
    for (std::int32_t i = 1; i <= n; ++i)
      if (static_cast<extended>(cell[i]) == v) return i;
    return 0;
  }

  // Grows by one cell when full. The value is converted before anything
  // changes, so a variant that is no number leaves the vector as it was.
  std::int32_t append(const tvariant& x) override {
    T v = static_cast<T>(x.toextended());
    if (n >= getallocn() && !realloc(n + 1)) return 0;
    ++n;
    cell[n] = v;
    return n;
  }

  using tvec::copydsl;
  // Cell i := x.fget(dsl cell i) for i = 1..dsl.n; n := dsl.n. False when x
  // has no storage. x or dsl may be this vector.
  bool copydsl(const tvec& x, const tivec& dsl) {
    if (!x.hasval(0)) return false;
    std::int32_t m = std::max(dsl.n, 0);
    std::vector<T> v(static_cast<std::size_t>(m) + 1, T(0));
    for (std::int32_t i = 1; i <= m; ++i) v[i] = static_cast<T>(x.fget(dsl.getvalue(i)));
    if (!alloc(m, true, false)) return false;
    if (m > 0) std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
    return true;
  }

 protected:
  T& at(std::int32_t j) {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  T at(std::int32_t j) const {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }

  void resizecells(std::size_t count) {
    try {
      cell.resize(count, T(0));
    } catch (const std::bad_alloc&) {
      throw eallocerror();
    } catch (const std::length_error&) {
      throw eallocerror();
    }
  }

  // The copy of the kinds: false when x has no storage. The array is sized
  // to x's allocn (sizetoallocn) or to x.n, n := x.n, and cells 1..x.n take
  // x's values: one block from a vector of this same kind, otherwise through
  // x.vget (viavget) or x.fget.
  template <class Same>
  bool copycells(const tvec& x, bool sizetoallocn, bool viavget) {
    if (!x.hasval(0)) return false;
    if (&x == this) return true;
    std::int32_t m = std::max(x.n, 0);
    // n can run ahead of the storage (one2n with a count); size for both.
    std::int32_t size = sizetoallocn ? std::max(x.getallocn(), m) : m;
    if (auto same = dynamic_cast<const Same*>(&x)) {
      std::size_t have =
          std::min<std::size_t>(static_cast<std::size_t>(m), same->cell.empty() ? 0 : same->cell.size() - 1);
      if (!allocate(size, false)) return false;
      n = m;
      if (have > 0) std::memcpy(cell.data() + 1, same->cell.data() + 1, sizeof(T) * have);
      return true;
    }
    // Read first, so a conversion error leaves this vector as it was.
    std::vector<T> v(static_cast<std::size_t>(m) + 1, T(0));
    for (std::int32_t i = 1; i <= m; ++i) v[i] = static_cast<T>(viavget ? x.vget(i).toextended() : x.fget(i));
    if (!allocate(size, false)) return false;
    n = m;
    if (m > 0) std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
    return true;
  }
};

}  // namespace vt
