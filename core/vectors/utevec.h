#pragma once
// The 80-bit extended vector of the eigenvector, scaling and consensus
// kernels, which keep every intermediate in extended precision. Missing
// values are stored as 1E38 and every value of 1E37 or more reads as missing.
#include <cstdint>
#include <string>

#include "core/vectors/utrealcells.h"

namespace vt {

class tevec : public trealcells<extended, extendeddt> {
 public:
  tevec() = default;

  extended getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, extended x) { at(i) = x; }

  // General format with up to 15 significant digits; missing prints as 1E38.
  std::string sget(std::int32_t j) const override;
  // s as a real ("." decimal point; the missing words read as missing), else
  // e. Raises econverterror when neither is one.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;  // the extended at x

  // Sized to x's allocn, n := x.n; one block from an extended vector, else
  // through x.fget. False when x has no storage.
  bool copy(const tvec& x) override;

  // Divides all n values by their Euclidean length when it is above 1E-9.
  void norm2unitlength();
};

}  // namespace vt
