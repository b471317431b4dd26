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

  bool adj(std::int32_t i, std::int32_t j) const { return at(i, j) == 1; }
  bool tied(std::int32_t i, std::int32_t j) const { return at(i, j) != 0; }
  smallint transpose() { return transposecells(); }
};

}  // namespace vt
