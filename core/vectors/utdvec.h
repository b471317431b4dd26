#pragma once
// The double-precision vector, where sums and eigenvectors need more than
// single precision (positivize orients an eigenvector). Missing values are
// stored as 1E38 and every value of 1E37 or more reads as missing.
#include <cstdint>
#include <string>

#include "core/vectors/utrealcells.h"

namespace vt {

class tdvec : public trealcells<double, doubledt> {
 public:
  tdvec() = default;

  double getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, double x) { at(i) = x; }

  // General format with up to 15 significant digits; missing prints as 1E38.
  std::string sget(std::int32_t j) const override;
  // s as a real ("." decimal point; the missing words read as missing), else
  // e. Raises econverterror when neither is one.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;  // the double at x

  // Sized to x.n (allocsize), n := x.n; one block from a double vector, else
  // through x.vget. False when x has no storage.
  bool copy(const tvec& x) override;
  // Values only, no sizing: cells 1..x.n as one block from a double vector,
  // else cell i := x.vget(i) for i = 1..n; only cells that both hold.
  void copyvals(const tvec& x);

  // Sum of the non-missing values of lw..hg (hg = 0 means n) in double
  // precision, always a real (0.0 for an empty range).
  tvariant getsum(std::int32_t lw, std::int32_t hg) const override;
  // When majoritynegative (core/vectors/eigensign.h) says so, every
  // non-missing value is negated (an eigenvector keeps its direction; a
  // missing value stays missing).
  void positivize();
};

}  // namespace vt
