#pragma once
// The storage that the truth, variant and 64-bit vectors share: one
// std::vector of allocn + 1 cells of T (cell 0 not an element), new cells
// and emptied cells holding the kind's empty value. Each kind adds its cell
// conversions and its own rules for setallocn and growth.
#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/vectors/utvec.h"

namespace vt {

template <class T>
class tcells : public tvec {
 public:
  std::vector<T> cell;  // allocn + 1 cells; cell 0 is not an element

  // num <= 0 frees; otherwise num + 1 cells (values kept), emptied when zero.
  bool allocate(std::int32_t num, bool zero) override {
    if (num <= 0) {
      std::vector<T>().swap(cell);
      return true;
    }
    resizecells(static_cast<std::size_t>(num) + 1);
    if (zero) std::fill(cell.begin() + 1, cell.end(), empty_);
    return true;
  }
  // The cells beyond the old storage are emptied when zero.
  bool reallocate(std::int32_t num, bool zero) override {
    const std::int32_t old = getallocn();
    allocate(num, false);
    if (zero)
      for (std::int32_t i = std::max(old + 1, 1); i <= num; ++i) cell[i] = empty_;
    return true;
  }
  std::int32_t getallocn() const override { return cell.empty() ? -1 : static_cast<std::int32_t>(cell.size()) - 1; }
  void dealloc() override {
    std::vector<T>().swap(cell);
    n = 0;
  }
  bool hasval(std::int32_t num) const override { return !cell.empty() && getallocn() >= num; }
  void* vptr() override { return cell.empty() ? nullptr : cell.data() + 1; }
  // num = -1 means n, or allocn when n is 0.
  void zerofill(std::int32_t num) override {
    num = fillcount(num);
    for (std::int32_t i = 1; i <= num; ++i) at(i) = empty_;
  }

 protected:
  explicit tcells(T empty) : empty_(std::move(empty)) {}

  T& at(std::int32_t j) {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  const T& at(std::int32_t j) const {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  // Failure raises "Unable to allocate memory."
  void resizecells(std::size_t count) {
    try {
      cell.resize(count, empty_);
    } catch (const std::bad_alloc&) {
      throw eallocerror();
    } catch (const std::length_error&) {
      throw eallocerror();
    }
  }
  const T& emptycell() const { return empty_; }

 private:
  T empty_;
};

}  // namespace vt
