#pragma once
// The signed 32-bit first-generation matrix. It has no missing value;
// -2147483648 and anything beyond +-2147483647 store 0. Its datasets are
// written as 32-bit integers (integerdt), the 32-bit type the dataset files
// know.
#include <cstdint>
#include <memory>
#include <string>

#include "core/firstgen/umatrixkind.h"

namespace vt {

class lmatrix : public matrixkind<std::int32_t, longintdt, integerdt> {
 public:
  std::unique_ptr<matrix> create() const override { return std::make_unique<lmatrix>(); }

  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  void fput(std::int32_t i, std::int32_t j, extended x) override {
    at(i, j) = static_cast<std::int32_t>(roundedin(x, -2147483647LL, 2147483647LL));
  }
  void iput(std::int32_t i, std::int32_t j, std::int32_t k) override { at(i, j) = k == -2147483647 - 1 ? 0 : k; }
};

// The first level of the dataset name as whole counts on 32 bits, for a
// command that computes with the values of its ties: loadwholecells
// (core/firstgen/uwholecells.h) over -2147483647..2147483647, so 100000
// reads as itself and a cell past them is refused by dataset, cell and value.
smallint loadwholecounts(const std::string& name, lmatrix& x);

}  // namespace vt
