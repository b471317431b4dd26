#pragma once
// The single-precision vector: node scores, weights and coordinates of the
// analyses (it halves the memory of large node-by-value tables), and the
// base of the edge list of the graph kernels. Missing values are stored as
// 1E38 and every value of 1E37 or more reads as missing.
#include <cstdint>
#include <string>

#include "core/vectors/utrealcells.h"

namespace vt {

class tsvec : public trealcells<float, singledt> {
 public:
  tsvec() = default;

  double getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, double x) { at(i) = static_cast<float>(x); }

  // Values that differ by less than 0.0003 are equal.
  bool equal(std::int32_t i, std::int32_t j) const override;
  // realstr(0, 3, x): missing values print as missingsymbol.
  std::string sget(std::int32_t j) const override;
  // s as a real ("." decimal point; the missing words read as missing), else
  // e; a value beyond single precision counts as no number. Raises
  // econverterror when neither is one.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  // x is the address of a double; the cell takes it rounded to single.
  void put(std::int32_t j, const void* x) override;
  // Cells 1..n, or 1..allocn when n is 0, := 1E38.
  void nafill() override;

  // Sized to x's allocn, n := x.n; one block from a single vector, else
  // through x.fget. False when x has no storage.
  bool copy(const tvec& x) override;
  // num cells (0 means n) of x from cell 1 as one block, no sizing; only the
  // cells that both vectors hold are moved.
  void movefrom(const tsvec& x, std::int32_t num);

  // Scales the non-missing values of 1..n to Euclidean length desired; no
  // change when their length is 0.
  void normalize(double desired);
  // Divides the non-missing values by the largest of them when it is above 0.
  void max1();
  // Values that are not >= 0; missing values, being large, do not count.
  std::int32_t negcount() const;
  // The sign rule of a principal vector: majoritynegative
  // (core/vectors/eigensign.h), which counts the nonzero values only.
  bool mostlynegative() const;
};

}  // namespace vt
