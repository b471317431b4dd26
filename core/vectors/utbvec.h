#pragma once
// The vector of truth values: flags and memberships. Cells are one byte each
// (0 or 1) so that vptr exposes them as a block.
#include <cstdint>
#include <string>
#include "core/vectors/utcells.h"

namespace vt {

class tivec;

class tbvec : public tcells<std::uint8_t> {
 public:
  tbvec();

  // Storage as tcells (empty cells false); x <= 0 does nothing here.
  void setallocn(std::int32_t x) override;

  // Cells.
  extended fget(std::int32_t j) const override { return at(j) ? 1 : 0; }
  std::int32_t iget(std::int32_t j) const override { return at(j) ? 1 : 0; }
  tvariant vget(std::int32_t j) const override { return tvariant(at(j) != 0); }
  // Raises evarianterror for a text that is no truth word or number.
  void vput(std::int32_t j, const tvariant& x) override { at(j) = x.tobool() ? 1 : 0; }
  void fput(std::int32_t j, extended x, extended) override { at(j) = x > 0 ? 1 : 0; }
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { at(j) = x > 0 ? 1 : 0; }
  std::string sget(std::int32_t j) const override { return at(j) ? "True" : "False"; }
  // True exactly for "TRUE" and "YES" in any letter case; e is not used.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;  // the byte at x
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i) == at(j); }
  void swap(std::int32_t i, std::int32_t j) override;
  std::int32_t lookup(const tvariant& x) const override;
  std::int32_t append(const tvariant& x) override;

  bool getvalue(std::int32_t i) const { return at(i) != 0; }
  void setvalue(std::int32_t i, bool x) { at(i) = x ? 1 : 0; }

  // False when x has no storage. Sized to x's allocn, n := x.n; one block
  // from a truth vector, otherwise true where x.iget is not 0.
  bool copy(const tvec& x) override;
  using tvec::copydsl;
  // Cell i := x.iget(dsl cell i) != 0 for i = 1..dsl.n, n := dsl.n; false
  // when x has no storage.
  virtual bool copydsl(const tvec& x, const tivec& dsl);
};

}  // namespace vt
