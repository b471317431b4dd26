#pragma once
// The double-precision matrix, for kernels and analyses where single
// precision is not enough. Built like tsmat (core/matrices/utsmat.h): one contiguous
// block of allocnr x allocnc doubles, row after row, rptr(i) at cell (i, 1).
// A cell at or above 1E37 is missing; nafill writes 1E38.
//
// Dataset bodies: loadmat reads byte, smallint, single, extended, integer,
// node-list and double bodies (8 bytes per cell); any other stored type
// fails the load. savemat writes byte, smallint, integer (roundtotype),
// single, double and node lists, a file without a datatype taking double;
// savematdsl writes the selected part in byte, smallint, single, integer or
// node lists. Anything else writes nothing, statuscode 1, false.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/matrices/utmat.h"

namespace vt {

class tsvec;

class tdmat : public tmat {
 public:
  std::vector<double> cell;  // allocnr x allocnc doubles, rows back to back

  tdmat();

  std::unique_ptr<tmat> create() const override;
  // Values within the old bounds kept, new cells 0; nm and allocnm are 1.
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;
  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  void fput(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<double>(x); }
  // Rounded to the nearest integer (halves to even), no test for missing.
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { at(i, j) = x; }
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return tvariant(static_cast<extended>(at(i, j))); }
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override {
    at(i, j) = static_cast<double>(x.toextended());
  }
  void faddto(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<double>(at(i, j) + x); }
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t x) override { at(i, j) += x; }
  // Adds when the cell is below 1E37, otherwise stores x.
  void faddtona(std::int32_t i, std::int32_t j, extended x) override;
  void nafill(bool diagok) override;    // every cell, the diagonal too
  void zerofill(bool diagok) override;  // every cell, the diagonal too
  bool copyval(const tmat& source) override;
  bool copyvaltransposed(const tmat& t) override;
  // Square to max(nr, nc), the mirrored cells exchanged, then (old nc, old
  // nr); labels exchanged. True when statuscode is 0.
  bool transpose() override;
  bool sameas(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const override {
    return at(i1, j1) == at(i2, j2);
  }
  bool loadmat(ufile& f) override;
  bool savemat(ufile& f) override;
  bool savematdsl(ufile& f) override;

  // ---- operations of this kind only ---------------------------------------
  float getvalue(std::int32_t i, std::int32_t j) const { return static_cast<float>(at(i, j)); }
  void setvalue(std::int32_t i, std::int32_t j, float x) { at(i, j) = x; }
  double getdouble(std::int32_t i, std::int32_t j) const { return at(i, j); }
  void setdouble(std::int32_t i, std::int32_t j, double x) { at(i, j) = x; }
  void vaddtona(std::int32_t i, std::int32_t j, double x);
  bool copyvalues(const tmat& t);
  // This matrix := t transposed, labels exchanged; titled "Transpose of "
  // and this matrix's previous title, or "Transpose".
  bool transposeof(const tdmat& t);
  // Column j := v; statuscode (0 on success), 1 when j exceeds allocnc or
  // v's count differs from nr.
  std::int32_t copyvecascol(const tvec& v, std::int32_t j);
  void add(const tmat& x);  // cell += x.fget over the common sizes
  // r[i] and c[j] (sized and zeroed by the caller) += every cell.
  void getmarginals(tsvec& r, tsvec& c) const;
  using tmat::getmarginals;

  const double* row(std::int32_t i) const {
    return cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc);
  }
  double* row(std::int32_t i) {
    return cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc);
  }

 protected:
  double& at(std::int32_t i, std::int32_t j) {
    VT_RANGECHECK(i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc) + static_cast<std::size_t>(j - 1)];
  }
  double at(std::int32_t i, std::int32_t j) const {
    VT_RANGECHECK(i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc) + static_cast<std::size_t>(j - 1)];
  }
};

}  // namespace vt
