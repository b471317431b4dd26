#pragma once
// The sparse stack: levels 1..nm of sparse single-precision rows, each row a
// list of (column, value) cells in stored order with a column index beside
// it (lookup O(log d), a walk over a row O(d), as in tsparsemat). Rows do
// not grow beyond the allocated ones; a row list grows geometrically.
//
// The stored values keep the rule of the sparse kinds: |v| > 1E-6 and
// v < 1E37; a value outside it written to a cell removes the cell. The
// two-index cell operations of the base act on level 1.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/matrices/utsparsemat.h"

namespace vt {

class tsparsemat3 : public tmat {
 public:
  tsparsemat3();

  // ---- storage (virtual) ---------------------------------------------------
  std::unique_ptr<tmat> create() const override;
  // xnm levels of xnr rows; allocnc := -1. With zero every row starts
  // empty; without it the levels, rows and columns both sizes hold keep
  // their cells.
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  // The whole level structure; null while none is allocated.
  void* mptr() const override;

  // ---- cells through the base (virtual), level 1 ------------------------------
  extended fget(std::int32_t i, std::int32_t j) const override { return getvalue(1, i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return vget(1, i, j); }
  tvariant vget(std::int32_t k, std::int32_t i, std::int32_t j) const override {
    return tvariant(static_cast<extended>(getvalue(k, i, j)));
  }
  bool isvalid(std::int32_t, std::int32_t) const override { return true; }
  void fput(std::int32_t i, std::int32_t j, extended x) override { setvalue(1, i, j, x); }
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { setvalue(1, i, j, x); }
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override { setvalue(1, i, j, x.toextended()); }
  void vput(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x) override {
    setvalue(k, i, j, x.toextended());
  }
  void zerofill(bool diagok) override { ZeroFill(diagok); }

  // ---- cells -------------------------------------------------------------------
  std::int32_t getcount(std::int32_t k, std::int32_t i) const;
  // Cuts row i of level k to its first cnt cells; a larger count is not taken.
  void setcount(std::int32_t k, std::int32_t i, std::int32_t cnt);
  std::int32_t findcellpos(std::int32_t k, std::int32_t i, std::int32_t j) const;  // 0 when absent
  float getvalue(std::int32_t k, std::int32_t i, std::int32_t j) const;
  // Appends (j, v) and returns the new count; 0 when v may not be stored,
  // the cell is outside the allocated levels and rows or already stored, or
  // the row cannot grow.
  std::int32_t newcell(std::int32_t k, std::int32_t i, std::int32_t j, extended v);
  // Sets, creates or (for a value that may not be stored) removes the cell.
  void setvalue(std::int32_t k, std::int32_t i, std::int32_t j, extended x);
  void removecell(std::int32_t k, std::int32_t i, std::int32_t j) { removejth(k, i, findcellpos(k, i, j)); }
  void removejth(std::int32_t k, std::int32_t i, std::int32_t jth);
  // Every row of every level empty; diagok has no effect.
  void ZeroFill(bool diagok);
  std::span<const tcell> rowcells(std::int32_t k, std::int32_t i) const;

  // ---- dataset body: levels 1..nm of nr row records each ------------------------
  // As tsparsemat's, level after level.
  bool loadmat(ufile& f) override;
  bool savemat(ufile& f) override;
  // The levels of mdsl, rows of rdsl and columns of cdsl in list order, as
  // tsparsemat's.
  bool savematdsl(ufile& f) override;

 private:
  std::vector<std::vector<sparse::row<tcell>>> cell;  // levels 0..allocnm of rows 0..allocnr

  bool inside(std::int32_t k, std::int32_t i) const { return k >= 1 && k <= allocnm && i >= 1 && i <= allocnr; }
  sparse::row<tcell>& rowof(std::int32_t k, std::int32_t i) {
    return cell[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
  }
  const sparse::row<tcell>& rowof(std::int32_t k, std::int32_t i) const {
    return cell[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
  }
};

}  // namespace vt
