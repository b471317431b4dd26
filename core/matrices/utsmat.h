#pragma once
// The single-precision matrix, the kind most analyses compute on and the one
// the dataset classes load into.
//
// Storage: one contiguous block of allocnr x allocnc singles, row after row;
// cell (i, j) is cell[(i - 1) * allocnc + (j - 1)] and rptr(i) points at
// cell (i, 1). Cell access is a plain indexed load, a row is one block, and
// when nc = allocnc the whole body is one block for the file readers and
// writers. A value at or above 1E37 is missing; nafill writes 1E38.
//
// Resizing keeps the cells that lie in both the old and the new bounds and
// gives 0 to the new ones; the zero request of allocate has no further
// effect (the in-place transposes rely on allocation keeping values).
//
// Every sort is ascending whatever its direction argument says; they share
// one diminishing-gap insertion sort (Shell's method), which is not stable.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/matrices/utmat.h"

namespace vt {

class tsmat : public tmat {
 public:
  std::vector<float> cell;  // allocnr x allocnc singles, rows back to back

  tsmat();

  // ---- storage and access (virtual) ---------------------------------------
  std::unique_ptr<tmat> create() const override;
  // cells (r x c, row after row) become the storage, one level sized r x c,
  // with no fill or copy (a block already touched costs no page faults);
  // false, nothing changed, when their number is not r x c.
  bool adoptcells(std::int32_t r, std::int32_t c, std::vector<float>&& cells);
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;
  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  void fput(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<float>(x); }
  // 2147483647 for a missing cell, else rounded (halves to even) and kept in range.
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { at(i, j) = static_cast<float>(x); }
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return tvariant(static_cast<extended>(at(i, j))); }
  // The variant read as a real (a text that is no number raises, as in the vectors).
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override {
    at(i, j) = static_cast<float>(x.toextended());
  }
  void faddto(std::int32_t i, std::int32_t j, extended x) override { at(i, j) = static_cast<float>(at(i, j) + x); }
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t x) override { at(i, j) = static_cast<float>(at(i, j) + x); }
  void faddtona(std::int32_t i, std::int32_t j, extended x) override;
  void copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj) override {
    at(toi, toj) = at(fromi, fromj);
  }
  bool isvalid(std::int32_t i, std::int32_t j) const override { return static_cast<double>(at(i, j)) < 1E37; }
  void nafill(bool diagok) override;
  void zerofill(bool diagok) override;  // rows 1..nr completely, the diagonal too
  // "" for a missing cell, else realstr(0, -1, x): 0 decimals when whole, else 1.
  std::string sget(std::int32_t i, std::int32_t j) const override;

  // The body from f in f's stored datatype: byte, smallint, single, extended,
  // integer, node list (and sparse rows, their listed cells set to 1). Any
  // other datatype is not read. Reads nr rows from f's position; raises
  // einouterror when f holds fewer than they need (checked before the
  // storage grows) or a node list is out of range.
  bool loadmat(ufile& f) override;
  // byte, smallint, integer (roundtotype), single, node list; anything else
  // writes nothing, statuscode 1, false.
  bool savemat(ufile& f) override;
  // The rows of rdsl and columns of cdsl in list order; node lists number the
  // columns by their list positions. An entry outside the matrix writes
  // nothing and fails.
  bool savematdsl(ufile& f) override;

  // ---- overrides of whole-matrix operations -------------------------------
  bool IsValued(bool diagok) override;
  bool copyval(const tmat& source) override;
  bool copyvaltransposed(const tmat& t) override;
  void appendrows(const tmat& x) override;
  bool transpose() override;
  bool transposesquarematrix() override;
  void getmarginals(tdvec& r, tdvec& c, bool diagok) const override;
  void swaprows(std::int32_t i1, std::int32_t i2) override;
  void sortrowsbycol(std::int32_t j, char direction) override;
  void sortrowsbyattribute(const tvec& v, char direction) override;
  void sortrowsbylabel(char direction) override;
  void sortcolsbylabel(char direction) override;
  // Same results as the generic forms, on the singles directly.
  using tmat::vaddtona;
  void vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) override;
  void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) override {
    std::swap(at(i1, j1), at(i2, j2));
  }
  bool sameas(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const override {
    return at(i1, j1) == at(i2, j2);
  }

  // ---- operations of this kind only ---------------------------------------
  float getvalue(std::int32_t i, std::int32_t j) const { return at(i, j); }
  void setvalue(std::int32_t i, std::int32_t j, float x) { at(i, j) = x; }
  // Cell (r, j) of the first row whose stored label is the text; 0 (nothing) when none.
  float getvbrn(const std::string& rowlabel, std::int32_t j) const;
  void setvbrn(const std::string& rowlabel, std::int32_t j, float x);
  bool copyvalues(const tsmat& t);
  // This matrix := t transposed, labels and selection lists exchanged; the
  // title becomes "Transpose of " and this matrix's previous title.
  bool transposeof(const tsmat& t);
  void add(const tmat& x);              // cell += x.fget over this matrix's sizes
  double rowsum(std::int32_t i) const;  // missing values included
  bool wholenumbers() const;
  // False for a missing cell, else the comparison codes of recode. Unlike the
  // generic istie, which a tmat reference runs, a missing cell is no tie.
  bool istie(std::int32_t i, std::int32_t j, std::int32_t op, double cut) const;
  // The title, an empty line, per row its number (5), a blank, the first 10
  // characters of its label right-aligned in 10, a blank, then per cell w
  // blanks (missing) or the value in w with d decimals (2 when d < 0) and a blank.
  void display(std::ostream& f, std::int32_t w, std::int32_t d) const;
  // The same as memo lines: number, label (10 characters), then per cell a
  // blank, the value with 3 decimals and a tab.
  void displaytomemo(std::vector<std::string>& lines) const;

  // Row i's allocnc cells, back to back; for 1 <= i <= allocnr.
  const float* row(std::int32_t i) const {
    return cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc);
  }

 protected:
  float& at(std::int32_t i, std::int32_t j) {
    VT_RANGECHECK(i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc) + static_cast<std::size_t>(j - 1)];
  }
  const float& at(std::int32_t i, std::int32_t j) const {
    VT_RANGECHECK(i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return cell[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc) + static_cast<std::size_t>(j - 1)];
  }
  float* row(std::int32_t i) {
    return cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc);
  }
  // Rows in the order perm (1-based old row numbers, perm[k] for new row k + 1).
  void permuterows(const std::vector<std::int32_t>& perm);
  void permutecols(const std::vector<std::int32_t>& perm);
};

}  // namespace vt
