#pragma once
// The vector of variants: values of mixed type, as the attribute columns of
// the frequency table tvfreq hold them. A cell may be a number, a text, a
// truth value or Null; missing cells hold the real 1E38.
#include <cstdint>
#include <string>

#include "core/vectors/utcells.h"

namespace vt {

class tivec;

class tvvec : public tcells<tvariant> {
 public:
  tvvec();

  // Storage as tcells (empty cells Null); setallocn takes x + 1 cells for
  // any x >= -1: 0 keeps only cell 0, -1 frees.
  void setallocn(std::int32_t x) override;

  // Cells. fget raises evarianterror for a text that is no number.
  extended fget(std::int32_t j) const override { return at(j).toextended(); }
  std::int32_t iget(std::int32_t j) const override;
  tvariant vget(std::int32_t j) const override { return at(j); }
  void vput(std::int32_t j, const tvariant& x) override { at(j) = x; }
  void fput(std::int32_t j, extended x, extended) override { at(j) = tvariant(x); }
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { at(j) = tvariant(x); }
  // Fixed point with 3 decimals, no padding; missingsymbol from 1E37 on; a
  // value with no number (a word, Null) as its text.
  std::string sget(std::int32_t j) const override;
  // s read as a real, else e; econverterror when neither is one.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;  // the double at x
  // "%10.3f" of the real; a value with no number as its text in 10.
  std::string formatted(std::int32_t j) const override;
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  // The two values as reals differ by less than 0.0003.
  bool equal(std::int32_t i, std::int32_t j) const override;
  std::int32_t lookup(const tvariant& x) const override;
  // Cell i := cell j; cell j := the old cell i as a real (a text that is
  // no number raises, and nothing changes).
  void swap(std::int32_t i, std::int32_t j) override;
  // Grows to n + 2 cells (one spare) when full.
  std::int32_t append(const tvariant& x) override;
  // Cells 1..n (1..allocn when n is 0) := 1E38.
  void nafill() override;

  const tvariant& getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, const tvariant& x) { at(i) = x; }

  // False when x has no storage. Sized to x's allocn, n := x.n; one block
  // from a variant vector, otherwise x's values as reals.
  bool copy(const tvec& x) override;
  using tvec::copydsl;
  // Cell i := x.fget(dsl cell i) as a real, n := dsl.n; false when x has no storage.
  bool copydsl(const tvec& x, const tivec& dsl);
  // Cells 1..num := x's cells 1..num; num = 0 means n.
  void movefrom(const tvvec& x, std::int32_t num);

  // Each non-missing value divided by the root of the sum of their squares
  // (nothing when that is 0); missing cells are passed over.
  void normalize();
  // Each non-missing value divided by the largest of them when it is above 0.
  void max1();

 protected:
  // The sorts exchange the cells as they are, so texts and integers keep their kinds.
  void sortexchange(std::int32_t i, std::int32_t j) override { std::swap(at(i), at(j)); }
  // A value below 1E37 (numbers only).
  static bool isdatum(const tvariant& v);
};

}  // namespace vt
