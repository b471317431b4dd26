#pragma once
// The matrix stack: nm levels (one per relation or time point) of nr x nc
// single-precision cells, with row, column and level labels. Every dataset
// of several levels is read whole into it (tsmat3ds).
//
// Storage: one contiguous block of allocnm x allocnr x allocnc singles,
// level after level, each level row after row; cell (k, i, j) is
// cell[((k - 1) * allocnr + (i - 1)) * allocnc + (j - 1)] and levelrow(k, i)
// points at cell (k, i, 1). Kernels read cells through levelrow or getvalue,
// plain indexed loads. Resizing keeps the cells that lie in both the old and
// the new bounds and gives 0 to the new ones (the zero request has no
// further effect).
//
// The two-index operations act on level currentmat (1 at creation), so the
// generic operations of tmat see one level at a time; the three-index
// operations address any level. Unlike a bare tmat, the stack also reads and
// writes its current level through fget/fput, iget/iput and the adds, so
// generic code that writes with fput changes the stack.
//
// A cell is missing at or above the field missingvalue (1E37); nafill writes
// 1E38. vmissing keeps the base's 3.4E38 and is not used by the stack.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/matrices/utmat.h"

namespace vt {

// Picks the text-file form of the stack's display.
struct astextfile_t {
  explicit astextfile_t() = default;
};
inline constexpr astextfile_t astextfile{};

class tsmat3 : public tmat {
 public:
  std::vector<float> cell;  // allocnm x allocnr x allocnc singles
  float missingvalue = 1E37f;

  tsmat3();

  // ---- storage and access (virtual) ---------------------------------------
  std::unique_ptr<tmat> create() const override;
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;  // cell (currentmat, i, 1)
  extended fget(std::int32_t i, std::int32_t j) const override { return at(currentmat, i, j); }
  void fput(std::int32_t i, std::int32_t j, extended x) override { at(currentmat, i, j) = static_cast<float>(x); }
  // 2147483647 for a missing cell, else rounded (halves to even).
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { at(currentmat, i, j) = static_cast<float>(x); }
  void faddto(std::int32_t i, std::int32_t j, extended x) override;
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t x) override { faddto(i, j, x); }
  void faddtona(std::int32_t i, std::int32_t j, extended x) override;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return vget(currentmat, i, j); }
  tvariant vget(std::int32_t k, std::int32_t i, std::int32_t j) const override {
    return tvariant(static_cast<extended>(at(k, i, j)));
  }
  // The variant read as a real (a text that is no number raises).
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override { vput(currentmat, i, j, x); }
  void vput(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x) override {
    at(k, i, j) = static_cast<float>(x.toextended());
  }
  using tmat::vaddtona;
  // Level k: a cell below 1E37 becomes cell + x, any other x.
  void vaddtona(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x) override;
  bool isvalid(std::int32_t i, std::int32_t j) const override { return isvalid(currentmat, i, j); }
  bool isna(std::int32_t i, std::int32_t j) const override { return isna(currentmat, i, j); }
  bool isvalid(std::int32_t k, std::int32_t i, std::int32_t j) const { return at(k, i, j) < missingvalue; }
  bool isna(std::int32_t k, std::int32_t i, std::int32_t j) const { return at(k, i, j) >= missingvalue; }
  // x into every cell of every level, the diagonal only when diagok.
  void fill(bool diagok, extended x) override;
  void nafill(bool diagok) override { fill(diagok, 1E38L); }
  void zerofill(bool diagok) override { fill(diagok, 0); }

  // ---- copies --------------------------------------------------------------
  // From a stack: the levels, rows and columns its selection lists select
  // (empty lists select all). From any other kind: its selected rows and
  // columns into the current level.
  bool copyval(const tmat& source) override;
  // The same; the source's empty selection lists are filled with 1..n.
  bool copyvaldsl(tmat& source) override;
  bool copyvaldsl3(tsmat3& source);
  // Every cell of the source's sizes, levels included.
  bool copyval3(const tsmat3& source);
  // Every level transposed (also through a tmat reference, where the
  // generic form would transpose one level and cut the others): nr and nc,
  // row and column labels and selection lists exchanged; the title becomes
  // "Transpose of " and the old title, or "Transpose".
  bool transpose() override;

  // ---- dataset body --------------------------------------------------------
  // Levels 1..nm, rows 1..nr, by f's datatype: byte, smallint, single,
  // extended, integer, node list; any other is not read. Raises einouterror
  // when f holds fewer rows than the levels need (checked before the storage
  // grows) or a node list is out of range.
  bool loadmat(ufile& f) override;
  // Levels 1..nm, rows 1..nr in f's datatype: byte, smallint, integer
  // (roundtotype), single, node list. A file without datatype or any other
  // writes nothing, statuscode 1, false.
  bool savemat(ufile& f) override;
  // The levels, rows and columns of the selection lists (empty lists are
  // filled with 1..n), in list order and in f's datatype as savemat writes
  // it (singles when f has none), so the body agrees with the header's
  // datatype; node lists number the
  // columns by their list positions. An entry outside the stack writes
  // nothing and fails.
  bool savematdsl(ufile& f) override;

  // ---- operations of this kind only ---------------------------------------
  float getvalue(std::int32_t k, std::int32_t i, std::int32_t j) const { return at(k, i, j); }
  void setvalue(std::int32_t k, std::int32_t i, std::int32_t j, float x) { at(k, i, j) = x; }
  float* levelrow(std::int32_t k, std::int32_t i) { return cell.data() + offset(k, i, 1); }
  const float* levelrow(std::int32_t k, std::int32_t i) const { return cell.data() + offset(k, i, 1); }
  // Square, and every pair i > j of every level nearly equal (0.0003).
  bool issymmetric() const;
  // Every cell at or above 1E37 of every level (the diagonal only when
  // diagok) := x; the number of cells replaced.
  std::int64_t replacena(bool diagok, float x);
  using tmat::dichotomize;
  // Every cell above 0 of every level := 1 (a missing cell too); the others
  // keep their values. cutoff is not used.
  void dichotomize(float cutoff);
  // Column name of level k := v (rows 1..min(nr, v.n)). A new name is
  // appended after the columns there are (their labels filled with the
  // numbered defaults), and the storage grows to the label count; nc is
  // left for the caller. Returns the column; a failure shows "Unable to
  // store results for <name> for matrix <k>".
  std::int32_t storecolumn(std::int32_t k, const std::string& name, const tvec& v);

  // The report form: title; per level "Matrix: " and its label (when nm > 1);
  // columns in blocks that fit the page width (pagesize); then the line of
  // the three sizes. w < 0 and d < 0 take the settings, w = 0 the narrowest
  // width; both are fixed at the first level. Leaves currentmat at nm.
  void displayasmatrix(std::ostream& f, std::int32_t w, std::int32_t d);
  // The text-file form: title; per level "Matrix: " and its label, then per
  // row its number (5), the first 10 characters of its label (10) and the
  // cells in w with d decimals (w blanks for a missing one).
  void displayasmatrix(astextfile_t, std::ostream& f, std::int32_t w, std::int32_t d);

 protected:
  std::size_t offset(std::int32_t k, std::int32_t i, std::int32_t j) const {
    return (static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(allocnr) + static_cast<std::size_t>(i - 1)) *
               static_cast<std::size_t>(allocnc) +
           static_cast<std::size_t>(j - 1);
  }
  float& at(std::int32_t k, std::int32_t i, std::int32_t j) {
    VT_RANGECHECK(k >= 1 && k <= allocnm && i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[offset(k, i, j)];
  }
  const float& at(std::int32_t k, std::int32_t i, std::int32_t j) const {
    VT_RANGECHECK(k >= 1 && k <= allocnm && i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[offset(k, i, j)];
  }

 private:
  // Cell (k, i, j) := s (ks[k], rs[i], cs[j]); reads everything first, so s
  // may be this stack.
  bool copyselected(const tsmat3& s, const std::vector<std::int32_t>& ks, const std::vector<std::int32_t>& rs,
                    const std::vector<std::int32_t>& cs);
  // The current level := s (rs[i], cs[j]) through s's variants.
  bool copyplain(const tmat& s, const std::vector<std::int32_t>& rs, const std::vector<std::int32_t>& cs);
};

}  // namespace vt
