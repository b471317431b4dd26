#pragma once
// The 80-bit extended first-generation matrix of the numerical routines. A
// cell at or above 1E37 is missing; nafill writes 1E38.
#include <cstdint>
#include <memory>

#include "core/firstgen/umatrixkind.h"

namespace vt {

class ematrix : public matrixkind<extended, extendeddt> {
 public:
  std::unique_ptr<matrix> create() const override { return std::make_unique<ematrix>(); }

  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return roundedint32(at(i, j)); }
  void fput(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = x; }
  void iput(std::int32_t i, std::int32_t j, std::int32_t k) override { at(i, j) = k; }
  void nafill() override;

  // This matrix := a x b, as smatrix.product but stored in extended.
  smallint product(const matrix& a, const matrix& b);
  // x xᵀ (nr x nr): row i sums over the non-zero cells of x's row i.
  smallint xxt(const matrix& x);
};

}  // namespace vt
