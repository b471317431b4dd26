#pragma once
// The sparse single-precision matrix: large networks are mostly empty, so
// only the cells that hold a value are stored, row by row as lists of
// (column, value) cells. It carries the products, squaring, transposition,
// symmetrisation and element-wise power of sparse Markov clustering, and
// reads and writes the ordinary dataset bodies.
//
// A row keeps its cells in the order they were stored (positions 1..count
// follow that order, node lists are written in it) and beside them an index
// of the positions sorted by column, so a lookup is a binary search,
// O(log d) in a row of d cells; a walk over a row's cells is O(d); a
// removal keeps the order of the others and costs O(d). Nothing is sized
// by nr x nc. Rows grow by at least alterinc cells, geometrically beyond,
// so filling a row is linear.
//
// A stored value v always has |v| > 1E-6 and v < 1E37: an absent cell reads
// 0, and a zero, missing or NaN value written to a cell leaves it absent.
// Columns below 1 are never stored; a cell beyond nc is kept but none of
// the dense views, the writers or the products see it.
//
// The cell operations of the base read the stored values (fget, iget, vget)
// and write through setcellval (fput, iput, vput), so the generic
// whole-matrix operations and the conversions to and from the other kinds
// (copy, copyval) see the true cells.
#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utmat.h"

namespace vt {

class tsmat;
class ufile;

struct telement {
  std::int32_t col = 0;
  float val = 0;
};

struct tcell {
  std::int32_t c = 0;
  float v = 0;
};

// True when a sparse kind may store x: |x| > 1E-6 and x < 1E37 (NaN is not).
inline bool sparsestorable(extended x) { return (x > 1E-6L || x < -1E-6L) && x < missingthreshold; }

namespace sparse {

inline std::int32_t colof(const telement& e) { return e.col; }
inline std::int32_t colof(const tcell& e) { return e.c; }
inline float valof(const telement& e) { return e.val; }
inline float valof(const tcell& e) { return e.v; }
inline void setval(telement& e, float x) { e.val = x; }
inline void setval(tcell& e, float x) { e.v = x; }

// One row of a sparse kind: the cells in stored order and their positions
// sorted by column (equal columns by position, so the first stored wins).
// Positions are 1-based.
template <class E>
class row {
 public:
  std::int32_t count() const { return static_cast<std::int32_t>(cells_.size()); }
  std::span<const E> cells() const { return {cells_.data(), cells_.size()}; }
  const E& at(std::int32_t pos) const { return cells_[static_cast<std::size_t>(pos - 1)]; }
  void setvalue(std::int32_t pos, float x) { setval(cells_[static_cast<std::size_t>(pos - 1)], x); }

  std::int32_t find(std::int32_t col) const {
    auto it = lower(col);
    if (it != order_.end() && colof(at(*it)) == col) return *it;
    return 0;
  }
  // Room for one more cell, adding at least step cells when full.
  bool reserveone(std::int32_t step) {
    if (cells_.size() < cells_.capacity() && order_.size() < order_.capacity()) return true;
    try {
      std::size_t want =
          cells_.size() + std::max<std::size_t>(static_cast<std::size_t>(std::max(step, 1)), cells_.size() / 2);
      cells_.reserve(want);
      order_.reserve(want);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
  // After reserveone: appends and returns the new count.
  std::int32_t append(const E& e) {
    cells_.push_back(e);
    const std::int32_t pos = count();
    auto it = std::upper_bound(order_.begin(), order_.end(), colof(e),
                               [this](std::int32_t c, std::int32_t p) { return c < colof(at(p)); });
    order_.insert(it, pos);
    return pos;
  }
  void removeat(std::int32_t pos) {
    const std::int32_t col = colof(at(pos));
    for (auto it = lower(col); it != order_.end(); ++it)
      if (*it == pos) {
        order_.erase(it);
        break;
      }
    for (auto& p : order_)
      if (p > pos) --p;
    cells_.erase(cells_.begin() + (pos - 1));
    // A row that shrank a lot gives its spare room back.
    if (cells_.capacity() > 2 * cells_.size() + 16) {
      cells_.shrink_to_fit();
      order_.shrink_to_fit();
    }
  }
  // Keeps the first n cells (0 <= n <= count).
  void truncate(std::int32_t n) {
    cells_.resize(static_cast<std::size_t>(n));
    std::erase_if(order_, [n](std::int32_t p) { return p > n; });
  }
  // Keeps, in order, the cells for which keep(cell) holds.
  template <class P>
  void keepif(P keep) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < cells_.size(); ++r)
      if (keep(cells_[r])) cells_[w++] = cells_[r];
    if (w == cells_.size()) return;
    cells_.resize(w);
    reindex();
  }
  void clear(bool release) {
    cells_.clear();
    order_.clear();
    if (release) {
      std::vector<E>().swap(cells_);
      std::vector<std::int32_t>().swap(order_);
    }
  }
  void swap(row& other) noexcept {
    cells_.swap(other.cells_);
    order_.swap(other.order_);
  }

 private:
  std::vector<E> cells_;
  std::vector<std::int32_t> order_;

  std::vector<std::int32_t>::const_iterator lower(std::int32_t col) const {
    return std::lower_bound(order_.begin(), order_.end(), col,
                            [this](std::int32_t p, std::int32_t c) { return colof(at(p)) < c; });
  }
  void reindex() {
    order_.resize(cells_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = static_cast<std::int32_t>(k + 1);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::int32_t a, std::int32_t b) { return colof(at(a)) < colof(at(b)); });
  }
};

// Appends the cells of rec whose column r does not hold yet (a column listed
// twice is one cell); false when there is no memory for one.
template <class E>
bool addrecord(row<E>& r, const std::vector<telement>& rec, std::int32_t step) {
  for (const telement& e : rec) {
    if (r.find(e.col) > 0) continue;
    if (!r.reserveone(step)) return false;
    r.append(E{e.col, e.val});
  }
  return true;
}

// The dataset body codec the sparse kinds share.
// Raises einouterror when rows row records of f's datatype over nc columns
// cannot be in the rest of the file, or when the datatype holds no values
// a sparse matrix can take.
void checkbody(ufile& f, std::int64_t rows, std::int32_t nc);
// The cells of the next row record: dense rows give their storable values
// by ascending column, node lists and sparse rows their listed columns with
// value 1. A count or column out of range raises einouterror before anything
// is kept.
void readrecord(ufile& f, std::int32_t nc, std::vector<float>& buf, std::vector<telement>& out);
// Fills the empty selection lists of m with 1..n; false when one lists a
// position outside m (statuscode 1).
bool selectionready(tmat& m);
// One row record of cells (columns outside 1..nc left out) in f's datatype.
// E is telement or tcell.
template <class E>
void writerecord(ufile& f, std::int32_t nc, std::span<const E> cells, std::vector<float>& buf,
                 std::vector<std::int32_t>& ibuf);

}  // namespace sparse

class tsparsemat : public tmat {
 public:
  telement nullelement{0, 0};  // what a lookup of an absent cell gives
  std::int32_t egoinc = 10;    // rows added at least when a cell lands beyond the rows
  std::int32_t alterinc = 10;  // cells added at least when a row list is full

  tsparsemat();

  // ---- storage (virtual) ---------------------------------------------------
  std::unique_ptr<tmat> create() const override;
  // Rows 1..xnr; allocnc := -1, columns are not bounded by storage. With
  // zero (alloc, allocsize) every row starts empty; without it (realloc,
  // reallocsize) the rows and columns both sizes hold keep their cells.
  // xnm has no effect.
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;

  // ---- cells through the base (virtual) -------------------------------------
  extended fget(std::int32_t i, std::int32_t j) const override { return getcellval(i, j); }
  // The stored value rounded, halves to even (no cell is ever missing).
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override {
    return tvariant(static_cast<extended>(getcellval(i, j)));
  }
  bool isvalid(std::int32_t, std::int32_t) const override { return true; }
  void fput(std::int32_t i, std::int32_t j, extended x) override { setcellval(i, j, x); }
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { setcellval(i, j, x); }
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override { setcellval(i, j, x.toextended()); }
  void zerofill(bool) override { ZeroFill(); }
  // Values only: this matrix sized to source and given its cells.
  bool copyval(const tmat& source) override;
  using tmat::transpose;
  bool transpose() override { return transpose(*this); }
  // Exchanges the cells of two rows (labels stay); rows outside the storage are not moved.
  void swaprows(std::int32_t i1, std::int32_t i2) override;

  // ---- storage -----------------------------------------------------------------
  // Room for one more cell in row i, growing the rows when i lies beyond them.
  bool enoughmemory(std::int32_t i);
  std::int32_t getcount(std::int32_t i) const;
  // Cuts row i to its first x cells; a count beyond the stored cells is not taken.
  void setcount(std::int32_t i, std::int32_t x);
  using tmat::clear;
  // Every row empty; with deallocatecols the row lists are released too.
  // nr and nc are unchanged.
  void clear(bool deallocatecols);
  void ZeroFill();
  // The stored cells of row i in stored order (none beyond the rows).
  std::span<const telement> rowcells(std::int32_t i) const;

  // ---- cells -------------------------------------------------------------------
  std::int32_t findcellpos(std::int32_t i, std::int32_t j) const;  // 1..count, 0 when absent
  const telement& getcell(std::int32_t i, std::int32_t j) const;   // or nullelement
  const telement& findcell(std::int32_t i, std::int32_t j) const { return getcell(i, j); }
  float getcellval(std::int32_t i, std::int32_t j) const;
  // Appends (j, v) to row i and returns its position; 0 when v may not be
  // stored, j < 1 or the row cannot grow. Does not look for j in the row:
  // callers use it on columns they know to be absent.
  std::int32_t newcell(std::int32_t i, std::int32_t j, extended v);
  // Sets, creates or (for a value that may not be stored) removes the cell.
  void setcellval(std::int32_t i, std::int32_t j, extended x);
  // Adds v to the cell (creating it); the value afterwards, 0 when none.
  float sumcell(std::int32_t i, std::int32_t j, extended v);
  // Divides an existing cell by x; a quotient that may not be stored removes it.
  void divcell(std::int32_t i, std::int32_t j, extended x);
  void removecell(std::int32_t i, std::int32_t j) { removejth(i, findcellpos(i, j)); }
  // Removes the jth stored cell, the others keeping their order.
  void removejth(std::int32_t i, std::int32_t jth);
  // r := row i densely, r[j] for j = 1..nc (r[0] unused).
  void getrow(std::int32_t i, arrayofsingle& r) const;
  // Row i := r[1..nc], zeros and missing values left out.
  void setrow(std::int32_t i, const arrayofsingle& r);
  double rowsum(std::int32_t i) const;
  double colsum(std::int32_t jj) const;

  // ---- whole-matrix operations ------------------------------------------------
  // Each returns false (statuscode 1) when the result cannot be allocated;
  // the operands may be this matrix itself.
  using tmat::product;
  // this := a x b; a sum is kept when its magnitude is above 1E-6. Row
  // labels from a, column labels from b. Factor rows beyond b.nr count as 0.
  bool product(const tsparsemat& a, const tsmat& b);
  bool product(const tsparsemat& a, const tsparsemat& b);
  // this := a transposed, labels exchanged.
  bool transpose(const tsparsemat& a);
  // M := M x M from M as it was; false (nothing changed) when not square.
  bool square();
  using tmat::symmetrize;
  // Each mirrored pair takes the larger value; a one-sided cell is mirrored.
  // Nothing for a matrix that is not square.
  void symmetrize();
  // v := v ^ pwr for each stored v; a power that may not be stored (NaN, 1E37
  // and above, magnitude 1E-6 or less) removes the cell. Absent cells stay 0.
  void HadamardPower(double pwr);
  // Title, empty line, per row its label cut and right-aligned in 10, a
  // blank, per column the value in w with d decimals and a blank; an empty line.
  void display(std::ostream& f, std::int32_t w, std::int32_t d) const;

  // ---- dataset body -------------------------------------------------------------
  // Starts empty at nr x nc. Dense rows of byte, smallint, single, double,
  // extended and integer values; node lists (count, columns) and sparse rows
  // (count, 8-byte entries) whose listed cells become 1. A body shorter than
  // the header says, a count or column out of range, or a datatype that
  // holds no values raises einouterror (the dataset layer reports it).
  bool loadmat(ufile& f) override;
  // byte, smallint, integer (roundtotype) and single as dense rows; node
  // lists as the count and the columns of the cells above 0 in stored
  // order. Any other datatype writes nothing, statuscode 1, false.
  bool savemat(ufile& f) override;
  // The rows of rdsl and columns of cdsl in list order (empty lists select
  // everything); node lists number the columns by their list positions. A
  // list entry outside the matrix writes nothing and fails.
  bool savematdsl(ufile& f) override;

 private:
  std::vector<sparse::row<telement>> cell;  // rows 0..allocnr, row 0 unused

  // Rows computed apart, then taking the place of this matrix's rows.
  void adoptrows(std::vector<sparse::row<telement>>& rows, std::int32_t xnr, std::int32_t xnc);
  bool allocrows(std::vector<sparse::row<telement>>& rows, std::int32_t xnr);
};

}  // namespace vt
