#pragma once
// The list formats of the DL data part: node lists, edge lists and ranked
// lists of one matrix. Each reader exists once, as a template over a matrix
// sink; the sink carries the differences between the first-generation
// matrix (the import command) and the second-generation tmat (the DL
// dataset class). The per-matrix steps of udlmatrix.h call readdllist.
//
// Shared conventions:
//  - Labels (erl/ecl) are looked up in a working list that starts with the
//    header's labels, by exact, case-sensitive match; a new word is appended
//    and its position is the node's number.
//  - A node number outside its bound ends the reading (status 1) with
//    "ERROR: Item [<w>] on line <k> of <file> is not a number between 1 and
//    <n>." in f.problem: a tie skipped would be lost without a word.
//  - Adding v to a missing cell gives v.
//  - A matrix ends at the end of the data or at its end line ("!", for some
//    formats also "#" or ";"), which is consumed, so that the next call
//    reads the next matrix.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unordered_map>

#include "core/general/ucommon.h"
#include "core/firstgen/uvector.h"
#include "formats/dl/udlsource.h"

namespace vt {

class matrix;
class tmat;

// The file holding the label list of a NODELIST1 import with too many
// labels; it is written into the scratch folder (without one, into the
// temporary folder under a name of its process's own).
constexpr const char* dldiagnosticsname = "Import diagnostics.txt";

class tstrvec;

// The labels of a vector (none when it holds no value), and a vector set to labels.
std::vector<std::string> dllabelsof(const lvector& v);
std::vector<std::string> dllabelsof(const tstrvec& v);
void dlsetlabels(lvector& v, const std::vector<std::string>& s);
void dlsetlabels(tstrvec& v, const std::vector<std::string>& s);

// Whether readdllist reads the format.
bool dlislistformat(std::int32_t format);

// The item check: 0 with out := the integer when text is one from 1 to n;
// otherwise out := 0, f.problem := dlitemproblem, and 1.
smallint checkdlitem(dlsource& f, std::string_view text, std::int32_t n, std::int32_t& out);
// "ERROR: Item [<text>] on line <k> of <file> is not a number between 1 and
// <n>.", k the line f read last.
std::string dlitemproblem(const dlsource& f, std::string_view text, std::int32_t n);

// One matrix of a list format (codes 4, 5, 6, 8, 19, 20, 21, 22). The
// matrix is sized and filled; sizes may shrink to the labels found. The
// first generation reads NODELIST1 with its own rules; the second uses
// readdlnodelist1labels or readdlnodelist1numbers with messages into
// f.warnings. 0, or 1 when a node number is out of range or the data name
// more nodes (rows, columns) than the header gives: then f.problem says so
// ("Data file contains <n> nodes, not <m>") and the caller saves nothing.
smallint readdllist(dlsource& f, matrix& m, std::int32_t format, bool symmet, bool erl, bool ecl);
smallint readdllist(dlsource& f, tmat& m, std::int32_t format, bool symmet, bool erl, bool ecl);

// One matrix's cells as a list gave them, in the sizes it was started with:
// held whole (row after row), or as the writes in the order of the data,
// folded only when the rows are walked. Cells never written read as the
// fill.
class dllistlevel {
 public:
  std::int32_t nr = 0, nc = 0;
  float fill = 0;
  bool whole() const { return whole_; }
  // f(i, cells) for rows 1..r in turn, their first c cells in a buffer that
  // the next row reuses (r <= nr, c <= nc); a write to a cell outside is
  // dropped. The held writes are sorted once into blocks of rows of about
  // 1 MB of cells, each block filled from them in the cache, so a sparse
  // list of a large matrix is never zero-filled whole.
  template <class F>
  void eachrow(std::int32_t r, std::int32_t c, F&& f) const {
    if (whole_) {
      for (std::int32_t i = 1; i <= r; ++i)
        f(i, static_cast<const float*>(grid_.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nc)));
      return;
    }
    rowsfromlog(r, c, [&](std::int32_t i, const float* row) { f(i, row); });
  }
  // The r x c cells, row after row (the grid itself when held whole in those
  // sizes); the level is left empty.
  std::vector<float> takecells(std::int32_t r, std::int32_t c);

 private:
  friend class dllistcells;
  // A value that a single holds exactly is kept in the write; another goes
  // to the wide values (tag / 2 - 1 its place). Tag bit 0: an add.
  struct write {
    std::int32_t i, j;
    float value;
    std::uint32_t tag;
    bool add() const { return (tag & 1) != 0; }
  };
  extended valueof(const write& w) const { return valueof(w, wide_); }
  static extended valueof(const write& w, const std::vector<extended>& wide) {
    return w.tag < 2 ? static_cast<extended>(w.value) : wide[(w.tag >> 1) - 1];
  }
  static void apply(float& cell, bool add, extended value) {
    if (!add) {
      cell = static_cast<float>(value);
      return;
    }
    // As the fold adds: through extended, the sum kept as a single.
    const extended y = cell;
    cell = static_cast<float>(y < missingthreshold ? y + value : value);
  }
  void rowsfromlog(std::int32_t r, std::int32_t c, const std::function<void(std::int32_t, const float*)>& f) const;
  bool whole_ = false;
  std::vector<float> grid_;
  std::vector<write> log_;
  std::vector<extended> wide_;
};

// The cells one matrix of a list gives, kept apart from the fill until the
// sizes are settled: a list is held by what it names, never by the declared
// size alone. Labels and sizes as a first-generation matrix has them. The
// writes are logged in order and folded per cell when walked, so a long
// list costs one append a line and one sort, not a table of cells. When the
// caller knows the declared cells can be had, a dense start writes each
// value straight into its cell instead: the same values, with no log; a
// held start logs the writes until the log would outgrow half the cells,
// then holds them whole.
class dllistcells {
 public:
  std::int32_t nr = 0, nc = 0;
  lvector rdvn, cdvn;
  // The sizes for the next matrix; its cells start as fill.
  void start(std::int32_t r, std::int32_t c, float fill);
  // The same, held as r x c cells from the start.
  void startdense(std::int32_t r, std::int32_t c, float fill);
  // The same, logged while that is the smaller (the declared cells must be
  // available to be had).
  void startheld(std::int32_t r, std::int32_t c, float fill);
  bool dense() const { return dense_; }
  // The r x c cells of a dense start, row after row, in the sizes of the
  // start (a shrink since leaves them so); the cells are left empty.
  std::vector<float> takecells() {
    flush();
    dense_ = false;
    return std::move(grid_);
  }
  // The cells of a held or dense start, in the sizes of the start; the
  // cells are left empty.
  dllistlevel takelevel();
  // Cell (i, j) := x, as a single.
  void fput(std::int32_t i, std::int32_t j, extended x);
  // Cell (i, j) := its value + x, or x when it is missing (the fill counts
  // as its value until the cell is written).
  void addcell(std::int32_t i, std::int32_t j, extended x);
  void setsize(std::int32_t r, std::int32_t c) {
    nr = r;
    nc = c;
  }
  // The highest row and column given a cell, 0 when none.
  std::int32_t maxrow() const { return maxrow_; }
  std::int32_t maxcol() const { return maxcol_; }
  // Each cell given, as (row, column, value), once each, in no set order
  // (not for a dense start).
  template <class F>
  void each(F&& f) const {
    fold();
    for (const write& w : writes_) f(w.i, w.j, w.value);
  }

 private:
  using write = dllistlevel::write;
  // The log sorted by cell (stably, so each cell's writes keep their
  // order) and replaced by one write of each cell's final value.
  void fold() const;
  void log(std::int32_t i, std::int32_t j, extended x, bool add);
  // A held log grown to half the cells becomes the cells.
  void hold();
  // A dense write waits in a short queue, its cell fetched ahead, so that
  // the cache misses of a scattered list overlap; the queue is applied in
  // order, so each cell sees its writes in the order of the data.
  struct pending {
    std::size_t at;
    extended value;
    bool add;
  };
  static constexpr std::size_t queuelength = 32;
  void queue(std::int32_t i, std::int32_t j, extended x, bool add);
  void apply(const pending& w);
  void flush();
  std::size_t queued_ = 0, head_ = 0;
  pending queue_[queuelength];
  float fill_ = 0;
  std::int32_t maxrow_ = 0, maxcol_ = 0;
  mutable std::vector<write> writes_;
  mutable std::vector<extended> wide_;
  mutable bool folded_ = true;
  bool dense_ = false, held_ = false;
  std::size_t holdlimit_ = 0;             // writes a held start logs before it holds the cells
  std::int32_t startr_ = 0, stride_ = 0;  // the sizes of the start
  std::vector<float> grid_;
};

// The first-generation rules into list cells (the import command).
smallint readdllist(dlsource& f, dllistcells& m, std::int32_t format, bool symmet, bool erl, bool ecl);

// NODELIST1 in the DL dataset class: labels embedded, and plain numbers
// (up to a "!" line or the end). Neither asks anything; the labels always
// succeed (0), the numbers refuse a bad ID (false, the item check's reason
// in f.problem).
smallint readdlnodelist1labels(dlsource& f, tmat& m, bool erl, bool zerofill, bool symmetrize,
                               std::vector<std::string>& msgs, bool ecl);
bool readdlnodelist1numbers(dlsource& f, tmat& m, std::vector<std::string>& msgs, bool symmetrize, bool zerofill);

}  // namespace vt
