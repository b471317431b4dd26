#pragma once
// The integer matrix: 32-bit signed cells, used by the graph code for
// adjacency matrices (0/1 cells), for counts and partitions, and by the
// adjacency lists that keep a node list in each row.
//
// Storage: one std::vector per row, rows 0..allocnr; rows 1..allocnr hold
// allocnc + 1 cells and cell (i, j) is cell[i][j]. Element 0 of a row is not
// a cell: code that keeps a node list in the row holds its length there
// (count). Row 0 is a single element that nothing uses. Rows are separate so
// that a list kind can give a row a length of its own (resizerowsto).
// Kernels read cells through rowdata(i) or getvalue, plain indexed loads.
//
// The missing value is 2147483647 (intmissing). Reals stored into a cell are
// rounded to the nearest integer (halves to even); a missing real (at or
// above 1E37) or one beyond the 32-bit range becomes intmissing (or the
// lowest integer below it), never a wrapped value.
//
// Allocation honours the zero request (allocsize clears every cell, unlike
// the real kinds); the operations of this kind that grow the matrix
// (copyvec2col, replacecol, transpose) keep the values.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/matrices/utmat.h"

namespace vt {

class timat : public tmat {
 public:
  std::vector<std::vector<std::int32_t>> cell;

  timat();

  // ---- storage and access (virtual) ---------------------------------------
  std::unique_ptr<tmat> create() const override;
  // Rows 0..xnr, each row 1..xnr of xnc + 1 cells; cells in both the old and
  // the new bounds keep their values unless zero asks for all 0. xnm is
  // ignored: the matrix has one level (nm := 1 with setsize).
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  // Rows 1..nr get newnc + 1 cells (values kept); nc := newnc when changenc.
  // allocnc is not changed.
  bool resizerowsto(std::int32_t newnc, bool changenc) override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;  // cell (i, 1)
  extended fget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return at(i, j); }
  void fput(std::int32_t i, std::int32_t j, extended x) override;
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { at(i, j) = x; }
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return tvariant(at(i, j)); }
  // Integer variants as they are, others read as a real and rounded (a text
  // that is no number raises, as in the vectors).
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override;
  // Adds x rounded; a missing cell stays missing, a sum beyond 32 bits
  // becomes intmissing (or the lowest integer).
  void faddto(std::int32_t i, std::int32_t j, extended x) override;
  void iaddto(std::int32_t i, std::int32_t j, std::int32_t x) override;
  // A missing cell takes x rounded; any other gets x rounded added.
  void faddtona(std::int32_t i, std::int32_t j, extended x) override;
  void copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj) override {
    at(toi, toj) = at(fromi, fromj);
  }
  bool isvalid(std::int32_t i, std::int32_t j) const override { return at(i, j) < intmissing; }
  bool equal(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const override {
    return at(i1, j1) == at(i2, j2);
  }
  bool adjacent(std::int32_t i, std::int32_t j) const override { return at(i, j) > 0; }
  // "" for a missing cell (not the number 2147483647), else the generic text.
  std::string sget(std::int32_t i, std::int32_t j) const override;
  // intmissing into every cell, the diagonal only when diagok.
  void nafill(bool diagok) override;
  void zerofill(bool diagok) override;  // rows 1..nr, columns 1..nc, the diagonal too
  void addtie(std::int32_t i, std::int32_t j) override { addedge(i, j); }
  // j > nc grows the matrix to j columns keeping every value.
  void copyvec2col(const tvec& v, std::int32_t j) override;
  std::int32_t replacecol(std::int32_t j, const tvec& data, const std::string& name,
                          const std::string& format) override;

  // The body from f in f's stored datatype: byte, smallint, single,
  // extended, integer, node list; any other datatype is not read. Reals are
  // rounded; a missing real (1E37 and above) becomes intmissing. Raises
  // einouterror when f holds fewer rows than they need (checked before the
  // storage grows) or a node list is out of range.
  bool loadmat(ufile& f) override;
  // f's datatype (integerdt when it has none): byte and smallint the low bits
  // of each cell, integer the cells as they are, single each cell as a
  // single, node list the count and columns of the cells above 0. A missing
  // cell is written as 1E38 in singles and as 0 in bytes and smallints.
  // Anything else writes nothing, statuscode 1, false.
  bool savemat(ufile& f) override;
  // The rows of rdsl and columns of cdsl in list order (an empty list selects
  // every row or column), so the body agrees with a header written for the
  // selected part; node lists number the columns by their list positions.
  // An entry outside the matrix writes nothing and fails.
  bool savematdsl(ufile& f) override;

  // This matrix := its transpose with every value kept (also through a tmat
  // reference, where the generic in-place form would meet the clearing
  // allocation): row and column labels and selection lists exchanged, the
  // title "Transpose of " and the old title, or "Transpose". Element 0 of
  // each row becomes 0.
  bool transpose() override;
  using tmat::vaddtona;
  void vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) override;
  using tmat::swapcells;
  void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) override {
    std::swap(at(i1, j1), at(i2, j2));
  }
  bool sameas(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const override {
    return at(i1, j1) == at(i2, j2);
  }

  // ---- operations of this kind only ---------------------------------------
  std::int32_t getvalue(std::int32_t i, std::int32_t j) const { return at(i, j); }
  void setvalue(std::int32_t i, std::int32_t j, std::int32_t x) { at(i, j) = x; }
  // Row i for loops: rowdata(i)[j] is cell (i, j), rowdata(i)[0] the count.
  std::int32_t* rowdata(std::int32_t i) { return cell[static_cast<std::size_t>(i)].data(); }
  const std::int32_t* rowdata(std::int32_t i) const { return cell[static_cast<std::size_t>(i)].data(); }
  std::int32_t count(std::int32_t i) const { return cell[static_cast<std::size_t>(i)][0]; }
  bool wholenumbers() const { return true; }

  // Graph editing; indices within the allocation.
  void addarc(std::int32_t i, std::int32_t j) { at(i, j) = 1; }
  void addedge(std::int32_t i, std::int32_t j) {
    at(i, j) = 1;
    at(j, i) = 1;
  }
  void removearc(std::int32_t i, std::int32_t j) { at(i, j) = 0; }
  void removeedge(std::int32_t i, std::int32_t j) {
    at(i, j) = 0;
    at(j, i) = 0;
  }
  // Exchanges (i1, j1) and (i2, j2); symmetric also exchanges (j1, i1) and
  // (j2, i2), so that exchanging two edges keeps a symmetric matrix symmetric.
  void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2, bool symmetric);
  // rdsl := a uniform random permutation of 1..calcn from the global
  // generator (Fisher-Yates); the cells do not move.
  bool randomlypermutenodes();

  // Cells (i, j) := v.iget(i); statuscode 1 and false when j is not a column
  // or v's count differs from nr.
  bool copyvecascol(const tvec& v, std::int32_t j);
  // This := the part of t its selection lists select (empty lists are first
  // filled with 1..n), cell by cell; t may be this matrix.
  bool icopyvaldsl(timat& t);
  using tmat::getmarginals;
  // r and c sized to nr and nc, zeroed, and every cell (diagonal and missing
  // values included) added to its row and column. Totals are kept in 64
  // bits; one that does not fit 32 bits is stored as intmissing. False when
  // a vector cannot be sized.
  bool getmarginals(tivec& r, tivec& c) const;

 protected:
  std::int32_t& at(std::int32_t i, std::int32_t j) {
    VT_RANGECHECK(i >= 0 && static_cast<std::size_t>(i) < cell.size() && j >= 0 &&
                  static_cast<std::size_t>(j) < cell[static_cast<std::size_t>(i)].size());
    return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  std::int32_t at(std::int32_t i, std::int32_t j) const {
    VT_RANGECHECK(i >= 0 && static_cast<std::size_t>(i) < cell.size() && j >= 0 &&
                  static_cast<std::size_t>(j) < cell[static_cast<std::size_t>(i)].size());
    return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  // Grows to at least xnr x xnc keeping every value (the zero request off).
  bool grow(std::int32_t xnr, std::int32_t xnc);
  // Takes the rows t of the transpose of this r x c matrix (now c x r), with
  // the row and column labels and lists exchanged and the title marked.
  bool taketransposed(std::vector<std::vector<std::int32_t>>& t, std::int32_t r, std::int32_t c);
};

}  // namespace vt
