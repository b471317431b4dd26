#pragma once
// The byte first-generation matrix of binary adjacency. It has no missing
// value; a value outside 0..255 stores 0.
#include <cstdint>
#include <memory>

#include "core/firstgen/umatrixkind.h"

namespace vt {

class bmatrix : public matrixkind<std::uint8_t, bytedt> {
 public:
  std::unique_ptr<matrix> create() const override { return std::make_unique<bmatrix>(); }

  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  // Rounded (halves to even); 0 outside 0..255, so 255.6 stores 0.
  void fput(std::int32_t i, std::int32_t j, extended x) override {
    at(i, j) = static_cast<std::uint8_t>(roundedin(x, 0, 255));
  }
  void iput(std::int32_t i, std::int32_t j, std::int32_t k) override {
    at(i, j) = static_cast<std::uint8_t>(k >= 0 && k <= 255 ? k : 0);
  }

  // As matrix::checkbinsym, through the rows: a byte is binary when 0 or 1.
  smallint checkbinsym(bool& binary, bool& symmetric, bool diagok) override {
    binary = true;
    symmetric = nr == nc;
    const bool skipdiag = nr == nc && !diagok;
    for (std::int32_t i = 1; i <= nr && binary; ++i) {
      const std::uint8_t* r = row(i);
      for (std::int32_t j = 1; j <= nc; ++j)
        if (r[j - 1] > 1 && !(skipdiag && i == j)) {
          binary = false;
          break;
        }
    }
    if (symmetric) symmetric = !anyasymmetricpair(*this, nr, [](std::uint8_t a, std::uint8_t b) { return a != b; });
    return static_cast<smallint>(statuscode);
  }

  bool adj(std::int32_t i, std::int32_t j) const { return at(i, j) == 1; }
  bool tied(std::int32_t i, std::int32_t j) const { return at(i, j) != 0; }
  smallint transpose() { return transposecells(); }
};

}  // namespace vt
