#pragma once
// The vector of 64-bit signed integers, where counts outgrow 32 bits, with the
// frequency and ordering operations of the integer vector. The variant and
// text writers take 32-bit values (sign-extended), as the stored datasets and
// the callers' codes are 32-bit.
#include <cstdint>
#include <string>
#include "core/vectors/utcells.h"

namespace vt {

class tivec;

class ti64vec : public tcells<std::int64_t> {
 public:
  ti64vec();

  // Storage as tcells (empty cells 0); x <= 0 deallocates here.
  void setallocn(std::int32_t x) override;

  // Cells.
  extended fget(std::int32_t j) const override { return static_cast<extended>(at(j)); }
  std::int32_t iget(std::int32_t j) const override;  // the low 32 bits
  tvariant vget(std::int32_t j) const override { return tvariant(at(j)); }
  // x as a 32-bit integer, sign-extended; evarianterror outside that range.
  void vput(std::int32_t j, const tvariant& x) override { at(j) = x.toint(); }
  // x rounded to the nearest 64-bit integer (halves to even), else e, else 0.
  void fput(std::int32_t j, extended x, extended e) override;
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { at(j) = x; }
  std::string sget(std::int32_t j) const override { return std::to_string(at(j)); }
  // s as a 32-bit decimal integer, else e; econverterror when neither is one.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;      // the 32-bit integer at x
  std::string formatted(std::int32_t j) const override;  // "%7d" of the 64-bit value
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i) == at(j); }
  bool equalsv(std::int32_t i, const tvariant& x) const override { return tvariant(at(i)) == x; }
  // x as a 32-bit integer; the first position holding that value.
  std::int32_t lookup(const tvariant& x) const override { return ilookup(x.toint()); }
  void swap(std::int32_t i, std::int32_t j) override { std::swap(at(i), at(j)); }
  // Cells 1..n := their positions; n does not change and num is not used.
  void one2n(std::int32_t num) override;

  std::int64_t getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, std::int64_t x) { at(i) = x; }

  // From a 64-bit vector copyti64vec; otherwise sized to x's allocn, n :=
  // x.n, cell i := x.iget(i). True without change when x has no storage.
  bool copy(const tvec& x) override;
  // False with statuscode 1 when the storage cannot be had.
  bool copyti64vec(const ti64vec& x);
  // As the base's; from a 64-bit vector the values whole (the base's
  // variant writer would refuse those beyond 32 bits).
  std::int32_t copydsl(const tvec& x, const tvec& dsl) override;

  std::int32_t ilookup(std::int32_t x) const;  // 0 when none
  // Position of the largest value, the first on ties; 1 when n < 2.
  std::int32_t largest() const;
  // Uniform shuffle of cells 1..n from the global generator (never reseeded).
  void randomlypermute();
  // As the integer vector's, with 64-bit values and counts.
  bool frequencies(ti64vec& freq, ti64vec* value) const;
  bool updatefrequencies(ti64vec& freq, const ti64vec& l) const;
  void sortby(char direction, const tvec& c);

  // n values (n set by the caller) by the file's stored type, as the integer
  // vector reads them, widened to 64 bits.
  bool load(ufile& f) override;
  // Column c of the stored nr x nc matrix, read as 32-bit integers and
  // widened, into the existing cells 1..nr; n does not change. Storage short
  // of nr cells fails with statuscode 1 rather than growing.
  bool loadcol(ufile& f, std::int32_t c, std::int32_t nr, std::int32_t nc) override;
  // Row c of nc values, read as 32-bit integers and widened; sized as the base's.
  bool loadrow(ufile& f, std::int32_t c, std::int32_t nc) override;
};

}  // namespace vt
