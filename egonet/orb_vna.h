#pragma once
// A section of a star-command file held as plain cells, row 0 the names.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vt::egonet {

// The most columns a section may name: what a table of the program can be
// saved as (a dataset's header).
constexpr int maxsectioncolumns = 32767;

// Rows 1.. are filled in reading order, each left to right, and held in one
// run of text with a 4-byte end per cell: a section of ten million lines
// costs about its bytes and not a string per cell. Row 0, the names, is
// held apart and may be rewritten.
class sectiongrid {
 public:
  int colcount() const { return cols_; }
  int rowcount() const { return rows_; }
  void setcolcount(int n);
  void setrowcount(int n);
  // A cell of row 0, of the last row filled, or of a later row; a cell
  // before one already filled in rows past 0 throws std::logic_error.
  void setcell(int c, int r, std::string s);
  std::string_view view(int c, int r) const;  // "" outside the grid
  std::string cell(int c, int r) const { return std::string(view(c, r)); }
  bool found = false;         // the section was in the file
  long long refusedcols = 0;  // the columns of a header too wide to read
  long long longline = 0;     // the line of a word longer than a label holds

 private:
  struct rowstart {
    std::uint32_t chunk = 0, at = 0;  // where its texts begin
    std::uint64_t cell = 0;           // its first cell in ends_
  };
  int cols_ = 0, rows_ = 0;
  std::vector<std::string> names_;
  std::deque<std::string> chunks_;  // the texts, no row split between two
  std::deque<std::uint32_t> ends_;  // each cell's end from its row's start
  std::deque<rowstart> starts_;     // rows 1.. filled so far
};

// A section sought in a star-command file: the first whose star line
// begins with one of the "|"-separated commands (letter case ignored) and
// with none of skip's.
struct starsection {
  sectiongrid* grid;
  std::string commands, skip;
};
// Every section of sections from one pass over fn, each into its grid; a
// section not found leaves one empty cell. False when fn cannot be opened.
// A header naming more than maxsectioncolumns columns is not read: the grid
// keeps one empty cell and refusedcols the count; nor is the rest of a file
// with a word longer than a label holds (longline its line).
bool readstarsections(const std::string& fn, const std::vector<starsection>& sections);

}  // namespace vt::egonet
