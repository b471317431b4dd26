#pragma once
// The signed 16-bit first-generation matrix. It has no missing value; a
// value that does not fit 16 bits stores 0.
#include <cstdint>
#include <memory>
#include <string>

#include "core/firstgen/umatrixkind.h"

namespace vt {

class simatrix : public matrixkind<std::int16_t, smallintdt> {
 public:
  std::unique_ptr<matrix> create() const override { return std::make_unique<simatrix>(); }

  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  // Rounded (halves to even); 0 outside -32768..32767.
  void fput(std::int32_t i, std::int32_t j, extended x) override {
    at(i, j) = static_cast<std::int16_t>(roundedin(x, -32768, 32767));
  }
  void iput(std::int32_t i, std::int32_t j, std::int32_t k) override {
    at(i, j) = static_cast<std::int16_t>(k >= -32768 && k <= 32767 ? k : 0);
  }
  // The sum is kept within -32768..32767 rather than wrapping around.
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t k) override;

  // As matrix::checksymmetry: whole cells differ by at least the tolerance
  // exactly when they differ.
  smallint checksymmetry(bool& sym) override {
    sym = false;
    if (nr != nc) return 1;
    sym = !anyasymmetricpair(*this, nr, [](std::int16_t a, std::int16_t b) { return a != b; });
    return 0;
  }
  // Values above 1 become 1 and below 0 become 0, each clearing bin; the
  // diagonal is skipped unless diagok.
  void binarize(bool& bin, bool diagok) override;
  // Both cells of each pair i > j := the larger (1), the smaller (2) or the
  // mean rounded halves to even (3); sym the share of equal pairs. 1 when not
  // square, 2 for another method (nothing changes).
  smallint symmetrize(float& sym, smallint method) override;
  smallint transpose() { return transposecells(); }
};

// The cells of a as a 16-bit load of a single file puts them (clampreal:
// a missing cell 0, no tie; a small positive value 1), for a network read
// for its ties that also counts what it left out: missing := the missing
// cells off the diagonal. x is sized like a (its labels kept); false when
// it cannot be.
bool knowncellsof(const matrix& a, simatrix& x, std::int64_t& missing);
// As knowncellsof, for a command that computes with the values (a length, a
// density): a cell past -32768..32767 is refused by the box of
// wholecellcheck (core/firstgen/uwholecells.h) naming the dataset name, and
// false returned, rather than capped.
bool knownwholecellsof(const std::string& name, const matrix& a, simatrix& x, std::int64_t& missing);

// The first level of the dataset name on 16 bits for such a command:
// loadwholecells over -32768..32767, so 100000 is refused by dataset, cell
// and value instead of read as 32766.
smallint loadwholecells(const std::string& name, simatrix& x);

}  // namespace vt
