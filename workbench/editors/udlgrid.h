#pragma once
// The DL editor's formats read from a table of cell texts: the label
// collection and the eleven builders that turn the table into a matrix, apart
// from any window, so the editor's Save is the grid's texts through these.
// No Qt.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datasets/utsmat3ds.h"

namespace vt {

// The formats by their index in the editor's format box.
enum dlgridformat : std::int32_t {
  dlg_none = -1,
  dlg_fullmatrix = 0,
  dlg_nodelist1 = 1,
  dlg_nodelist2 = 2,
  dlg_edgelist1 = 3,
  dlg_edgelist2 = 4,
  dlg_edgelist3way = 5,
  dlg_edgelist3mode = 6,
  dlg_edgearray1 = 7,
  dlg_edgearray2 = 8,
  dlg_piles = 9,
  dlg_valuedpiles = 10,
};
// The items of the format box, in index order.
const std::vector<std::string>& dlgridformatnames();

struct dlgridoptions {
  std::int32_t format = dlg_none;
  bool rowheadings = false;
  bool colheadings = false;
  bool symmetrize = false;
  bool recodetozero = false;
  bool sortalphabetically = false;
  bool ignoreduplicates = false;  // "Duplicate ties": false "Sum/count up", true "Ignore"
  std::string title;
  std::string matrixlabel;  // the full matrix's level label (the worksheet chosen)
};

// The grid's cells as texts, cell (col, row) from 0; every row as long as the
// grid is wide.
struct dltexttable {
  std::int32_t ncols = 0, nrows = 0;
  std::vector<std::string> cells;  // row after row
  dltexttable() = default;
  dltexttable(std::int32_t cols, std::int32_t rows)
      : ncols(cols), nrows(rows), cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {}
  // Rows of texts; shorter rows are padded with empty cells.
  static dltexttable fromrows(const std::vector<std::vector<std::string>>& rows);
  std::string& at(std::int32_t col, std::int32_t row) {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(ncols) + static_cast<std::size_t>(col)];
  }
  const std::string& at(std::int32_t col, std::int32_t row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(ncols) + static_cast<std::size_t>(col)];
  }
  bool blank(std::int32_t col, std::int32_t row) const;  // outside the table too
};

// Labels in order with a hash index beside them, so each lookup costs O(1).
// Lookups are exact and case-sensitive: the first position holding the text
// (from 1), 0 when absent.
class dllabels {
 public:
  const std::vector<std::string>& items() const { return items_; }
  std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t find(const std::string& s) const;
  void add(const std::string& s);      // duplicates kept
  void addonce(const std::string& s);  // only when not there yet
  void assign(std::vector<std::string> items);
  void clear();

 private:
  std::vector<std::string> items_;
  std::unordered_map<std::string, std::int32_t> index_;
};

struct dlgridlabels {
  dllabels rows, cols, levels;
};

// The highest row at or after firstrow whose column-0 cell is not blank; -1
// when there is none.
std::int32_t dlgetlastrow(const dltexttable& t, std::int32_t firstrow);
// Every cell trimmed, then the labels of the chosen format; sorted when asked
// (rows and columns numbers as numbers, other pairs by character code;
// levels by character code).
void dlgetlabels(dltexttable& t, const dlgridoptions& o, std::int32_t lastrow, dlgridlabels& labels);

// The library's lenient reading of a full-matrix or three-way value: blank,
// "MISSING", "NA", "." and texts beginning with "?" are missing, a leading
// "." reads as "0.", any other text that is not a number is 0.
double dllenientvalue(const std::string& text);
// The strict reading of weights, array values and pile values: false when the
// whole text is not one number.
bool dlstrictvalue(const std::string& text, double& x);

struct dlgridresult {
  tsmat3ds m;             // nm levels; one for the two-dimensional formats
  bool threeway = false;  // the edge arrays and three-way edge lists
  dlgridlabels labels;
  std::int32_t levelcount() const { return threeway ? m.nm : 0; }  // as the log counts them
};

// Largest matrix a builder allocates: a dataset holds at most 32767 rows,
// columns or levels, and all levels together at most 2^29 cells (2 GB).
constexpr std::int32_t dlgridmaxdim = 32767;
constexpr std::int64_t dlgridmaxcells = std::int64_t{1} << 29;

// The format's builder over the table (already trimmed or not: the labels are
// collected first, which trims it). False, with why, when no format is chosen
// or the matrix cannot be allocated; nothing is built then.
bool builddlgrid(dltexttable& t, const dlgridoptions& o, dlgridresult& r, std::string& why);

// The result under name, its cells single precision; false when the save failed.
bool savedlgrid(dlgridresult& r, const std::string& name);

}  // namespace vt
