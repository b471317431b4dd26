#pragma once
// The single-precision first-generation matrix, the kind most older commands
// compute on. A cell at or above 1E37 is missing; nafill writes 1E38.
#include <cstdint>
#include <memory>

#include "core/firstgen/umatrixkind.h"

namespace vt {

class smatrix : public matrixkind<float, singledt> {
 public:
  std::unique_ptr<matrix> create() const override { return std::make_unique<smatrix>(); }

  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return roundedint32(at(i, j)); }
  void fput(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<float>(x); }
  void iput(std::int32_t i, std::int32_t j, std::int32_t k) override { at(i, j) = static_cast<float>(k); }
  void faddto(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<float>(at(i, j) + x); }
  void faddtona(std::int32_t i, std::int32_t j, extended x) override {
    float& c = at(i, j);
    c = static_cast<float>(static_cast<extended>(c) < missingthreshold ? c + x : x);
  }
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t k) override {
    at(i, j) = static_cast<float>(at(i, j) + static_cast<extended>(k));
  }
  void recodena(std::int32_t i, std::int32_t j, extended y) override {
    if (static_cast<extended>(at(i, j)) >= missingthreshold) at(i, j) = static_cast<float>(y);
  }
  void nafill() override;
  // As matrix::checksymmetry, through the rows.
  smallint checksymmetry(bool& sym) override {
    sym = false;
    if (nr != nc) return 1;
    sym = !anyasymmetricpair(*this, nr, [](float a, float b) {
      return std::fabs(static_cast<extended>(a) - static_cast<extended>(b)) >= tolerance;
    });
    return 0;
  }

  // This matrix := a x b (a.nc must equal b.nr, else nothing changes and the
  // current statuscode is returned). Sums in extended precision over the
  // non-zero cells of each row of a; a or b may be this matrix.
  smallint product(const matrix& a, const matrix& b);
  // xᵀx (nc x nc) and x xᵀ (nr x nr), summing only terms whose two values
  // are both non-zero.
  smallint xtx(const matrix& x);
  smallint xxt(const matrix& x);
  // In place, with labels and selections; titled "Transpose" or
  // "Transpose of " and the former title.
  smallint transpose();
  // Column c := v's values; 1 when c lies outside the allocated columns or
  // v's count differs from nr.
  smallint copyvecascol(const vector& v, std::int32_t c);
};

}  // namespace vt
